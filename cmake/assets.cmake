# Stages the one asset folder the game reads: our files, the synthesised sounds, the Twemoji
# SVGs the emoji map names, and the fonts. Filled in by tools/stage_assets.cmake.
set(COUNTERTOP_STAGED_ASSETS "${CMAKE_BINARY_DIR}/assets")
file(GLOB_RECURSE COUNTERTOP_ASSET_INPUTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(COUNTERTOP_TWEMOJI_LOCK "")
if(EXISTS ${CMAKE_SOURCE_DIR}/node_modules/@twemoji/svg/package.json)
  set(COUNTERTOP_TWEMOJI_LOCK ${CMAKE_SOURCE_DIR}/node_modules/@twemoji/svg/package.json)
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DDST=${COUNTERTOP_STAGED_ASSETS}
          -P ${CMAKE_SOURCE_DIR}/tools/stage_assets.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
  DEPENDS ${COUNTERTOP_ASSET_INPUTS} ${COUNTERTOP_TWEMOJI_LOCK} ${CMAKE_SOURCE_DIR}/tools/stage_assets.cmake
  COMMENT "Staging assets")
add_custom_target(stage_assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
