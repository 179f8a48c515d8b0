# cmake -DSRC=<source dir> -DDST=<staged asset dir> -P stage_assets.cmake
#
# Stages the one asset folder the game reads: our files, the Twemoji SVGs named in
# art/emoji.yaml (as emoji/<code points>.svg) and the Noto fonts (as fonts/..., so a package
# build carries them). The synthesised sounds are written into the same folder by their own
# rules (tools/synth/stage_sounds.cmake).
file(MAKE_DIRECTORY ${DST})
file(COPY ${SRC}/assets/ DESTINATION ${DST})

# --- Twemoji ---------------------------------------------------------------------------------
set(TWEMOJI ${SRC}/node_modules/@twemoji/svg)
set(EMOJI_MAP ${SRC}/assets/art/emoji.yaml)
if(EXISTS ${EMOJI_MAP})
  if(NOT IS_DIRECTORY ${TWEMOJI})
    message(FATAL_ERROR "${TWEMOJI} is missing: run scripts/install-deps (npm ci)")
  endif()
  file(MAKE_DIRECTORY ${DST}/emoji)
  file(STRINGS ${EMOJI_MAP} lines)
  set(line_no 0)
  set(missing "")
  foreach(line IN LISTS lines)
    math(EXPR line_no "${line_no} + 1")
    if(line MATCHES "^[ \t]*(#.*)?$")
      continue()
    endif()
    if(NOT line MATCHES "^([^:# \t][^:]*):[ \t]*[\"']?([0-9A-Fa-f]+(-[0-9A-Fa-f]+)*)[\"']?[ \t]*(#.*)?$")
      message(FATAL_ERROR "${EMOJI_MAP}:${line_no}: expected 'sprite/name: codepoints', got '${line}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    string(TOLOWER ${CMAKE_MATCH_2} cp)
    if(EXISTS ${TWEMOJI}/${cp}.svg)
      file(COPY ${TWEMOJI}/${cp}.svg DESTINATION ${DST}/emoji)
    else()
      list(APPEND missing "${name} (${cp}, line ${line_no})")
    endif()
  endforeach()
  if(missing)
    string(REPLACE ";" ", " missing "${missing}")
    message(FATAL_ERROR "${EMOJI_MAP}: no Twemoji picture for: ${missing}")
  endif()
endif()

# --- Fonts -------------------------------------------------------------------------------------
# Debian's fonts-noto-core, fonts-noto-cjk and fonts-quicksand. A font not found here is still looked up in the
# system folders at run time (assets/fonts.yaml lists both).
set(FONT_FILES
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
  /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)
file(MAKE_DIRECTORY ${DST}/fonts)
foreach(f IN LISTS FONT_FILES)
  if(EXISTS ${f})
    file(COPY ${f} DESTINATION ${DST}/fonts)
  else()
    message(WARNING "font ${f} not found (scripts/install-deps installs it)")
  endif()
endforeach()
