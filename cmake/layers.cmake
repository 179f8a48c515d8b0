# The game's folders as libraries, one per folder of src/, each allowed only the folders below
# it in this table. A folder sees its own headers and those of its dependencies (and theirs)
# through an include root of its own in the build tree, which holds nothing else: an include of
# a folder above it finds no file and fails to compile.
#
#   app        -> everything below
#   frontend   -> services, core, platform, engine     (screens)
#   economy    -> services, core, platform, engine     (upgrade and shop screens)
#   stations   -> tutorial, levelplay, services, core, engine
#   tutorial   -> levelplay, services, core, engine
#   levelplay  -> services, core, platform, engine
#   services   -> platform, core, engine
#   platform   -> core, engine
#   core       -> engine
#   engine
set(COUNTERTOP_LAYERS engine core platform services levelplay tutorial stations frontend economy app)
set(COUNTERTOP_DEPS_engine "")
set(COUNTERTOP_DEPS_core engine)
set(COUNTERTOP_DEPS_platform core engine)
set(COUNTERTOP_DEPS_services platform core engine)
set(COUNTERTOP_DEPS_levelplay services core platform engine)
set(COUNTERTOP_DEPS_tutorial levelplay services core engine)
set(COUNTERTOP_DEPS_stations tutorial levelplay services core engine)
set(COUNTERTOP_DEPS_frontend services core platform engine)
set(COUNTERTOP_DEPS_economy services core platform engine)
set(COUNTERTOP_DEPS_app frontend economy stations tutorial levelplay services platform core engine)

# The folder and everything it may use, directly or through a dependency.
function(countertop_layer_closure layer out)
  set(seen ${layer})
  set(todo ${COUNTERTOP_DEPS_${layer}})
  while(todo)
    list(POP_FRONT todo d)
    if(NOT d IN_LIST seen)
      list(APPEND seen ${d})
      list(APPEND todo ${COUNTERTOP_DEPS_${d}})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# build/layers/LAYER/ holds one link per folder LAYER may include.
function(countertop_layer_root layer out)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  countertop_layer_closure(${layer} seen)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(d IN LISTS seen)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${d} ${root}/${d} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

foreach(layer IN LISTS COUNTERTOP_LAYERS)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  # The browser's backends (web_*.cpp) are built only for the browser.
  if(NOT EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/web_[^/]*\\.cpp$")
  endif()
  countertop_layer_root(${layer} root)
  add_library(${layer} STATIC ${sources})
  target_include_directories(${layer} PRIVATE ${root})
  target_link_libraries(${layer} PUBLIC ${COUNTERTOP_DEPS_${layer}})
endforeach()
target_link_libraries(engine PUBLIC ${COUNTERTOP_ENGINE_LIBS})

# Tests, tools and benchmarks see every folder.
add_library(game INTERFACE)
target_include_directories(game INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(game INTERFACE app)

# The test that the layers hold (cmake/check_layers.cmake): for each folder, the folders it must
# not include.
function(countertop_add_layer_test)
  set(defs "")
  foreach(layer IN LISTS COUNTERTOP_LAYERS)
    countertop_layer_closure(${layer} seen)
    set(above "")
    foreach(other IN LISTS COUNTERTOP_LAYERS)
      if(NOT other IN_LIST seen)
        list(APPEND above ${other})
      endif()
    endforeach()
    string(REPLACE ";" "," above "${above}")
    list(APPEND defs "-DABOVE_${layer}=${above}")
  endforeach()
  string(REPLACE ";" "," layers "${COUNTERTOP_LAYERS}")
  add_test(NAME Layers.AnIncludeUpTheLayersDoesNotCompile
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSRC=${CMAKE_SOURCE_DIR}/src -DLAYERS=${layers}
                   ${defs} -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
endfunction()
