# The browser build (emscripten, `cmake --preset web`; scripts/build-web runs it all).
#
# COUNTERTOP_WEB_DEPS    the prefix scripts/web-deps printed (SDL2 and the rest, static)
# COUNTERTOP_WEB_ASSETS  an asset folder staged by a native build (the sounds are synthesised by a
#                        native tool), packed into the site's data files
# COUNTERTOP_WEB_ICONS   the home-screen icons a native build rasterised from the game's art
#
# No threads: any static host serves the site as it is (no cross-origin isolation headers). The
# loader threads' work runs inline (engine/workers.h) and the store retries on the main thread.
set(COUNTERTOP_WEB_DEPS "$ENV{COUNTERTOP_WEB_DEPS}" CACHE PATH "prefix of the web libraries (scripts/web-deps)")
set(COUNTERTOP_WEB_ASSETS "" CACHE PATH "asset folder staged by a native build")
set(COUNTERTOP_WEB_ICONS "" CACHE PATH "icons rasterised by a native build")
if(NOT EXISTS "${COUNTERTOP_WEB_DEPS}/done")
  message(FATAL_ERROR "COUNTERTOP_WEB_DEPS ('${COUNTERTOP_WEB_DEPS}') is not a finished scripts/web-deps prefix")
endif()

set(COUNTERTOP_TESTS OFF CACHE BOOL "" FORCE)
set(COUNTERTOP_BENCH OFF CACHE BOOL "" FORCE)

# Debian's libc++ 13 lacks <coroutine> and floating-point std::from_chars: small shims.
set(dep "${COUNTERTOP_WEB_DEPS}")
add_library(countertop_web_deps INTERFACE)
target_include_directories(countertop_web_deps SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/cmake/web-include ${dep}/include
                                                                 ${dep}/include/SDL2)
target_link_libraries(
  countertop_web_deps
  INTERFACE ${dep}/lib/libSDL2_ttf.a
            ${dep}/lib/libSDL2_image.a
            ${dep}/lib/libSDL2_mixer.a
            ${dep}/lib/libSDL2.a
            ${dep}/lib/libharfbuzz.a
            ${dep}/lib/libfreetype.a
            ${dep}/lib/libyaml-cpp.a
            ${dep}/lib/libsqlite3.a)
set(COUNTERTOP_ENGINE_LIBS countertop_web_deps)

# Exceptions carry the data files' errors (file, line, field); the routines' symmetric transfer
# needs tail calls.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
# -O2 rather than -O3: a smaller download for the same speed.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

function(countertop_web_site)
  set(exports
      _main
      _countertop_probe
      _countertop_page_visible
      _countertop_set_paused
      _countertop_pack_arrived
      _countertop_share_done)
  list(JOIN exports "," exports)
  target_link_options(
    countertop
    PRIVATE
    -sMODULARIZE=1
    -sEXPORT_NAME=createCountertop
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1
    -sMIN_WEBGL_VERSION=1
    -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_FUNCTIONS=[${exports}]"
    "-sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]"
    # SDL's audio resumes the page's AudioContext on the first touch through these.
    # (from a file: the names start with a dollar sign, which no shell or build tool leaves alone)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-funcs.json)
  set(site ${CMAKE_BINARY_DIR}/site)
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${COUNTERTOP_WEB_ASSETS}/*)
  add_custom_command(
    OUTPUT ${site}/index.html ${site}/site.json
    COMMAND node ${CMAKE_SOURCE_DIR}/web/tools/build-site.mjs --out ${site} --bin $<TARGET_FILE_DIR:countertop> --assets
            ${COUNTERTOP_WEB_ASSETS} --icons ${COUNTERTOP_WEB_ICONS} --page ${CMAKE_SOURCE_DIR}/web
    DEPENDS countertop ${page_files} ${asset_files} ${CMAKE_SOURCE_DIR}/web/tools/build-site.mjs
    COMMENT "Assembling the site in ${site}")
  add_custom_target(web_site ALL DEPENDS ${site}/index.html)
endfunction()
