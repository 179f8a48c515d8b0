# cmake -DSRC=<source dir> -DDST=<staged asset dir> -P stage_assets.cmake
file(MAKE_DIRECTORY ${DST})
file(COPY ${SRC}/assets/ DESTINATION ${DST})
