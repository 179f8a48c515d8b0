# Renders every recipe under assets/audio/{sfx,music}/ into the staged asset folder, as
# <staged>/audio/<group>/NAME.wav, before anything that reads the staged assets runs.
set(COUNTERTOP_SOUND_OUTPUTS "")
foreach(group sfx music)
  file(GLOB recipes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/audio/${group}/*.yaml)
  foreach(recipe ${recipes})
    get_filename_component(name ${recipe} NAME_WE)
    set(wav ${COUNTERTOP_STAGED_ASSETS}/audio/${group}/${name}.wav)
    add_custom_command(
      OUTPUT ${wav}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${COUNTERTOP_STAGED_ASSETS}/audio/${group}
      COMMAND $<TARGET_FILE:synth> ${recipe} ${wav}
      DEPENDS synth ${recipe}
      COMMENT "Synthesising ${group}/${name}.wav"
      VERBATIM)
    list(APPEND COUNTERTOP_SOUND_OUTPUTS ${wav})
  endforeach()
endforeach()
add_custom_target(synth_sounds ALL DEPENDS ${COUNTERTOP_SOUND_OUTPUTS})
if(TARGET stage_assets)
  add_dependencies(stage_assets synth_sounds)
endif()
