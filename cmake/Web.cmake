# The browser build (scripts/build-web): the game compiled by emscripten to WebAssembly with
# WebGL 2, linked against SDL2, Bullet and SQLite built for the browser by
# scripts/bootstrap-web (HH_WEB_PREFIX). Tests, benchmarks, fuzzers and tools are native only.

set(HH_WEB_PREFIX "$ENV{HOME}/.cache/hillhaul-web/prefix" CACHE PATH
    "Where scripts/bootstrap-web installed the libraries built for the browser")
if(NOT EXISTS ${HH_WEB_PREFIX}/lib/libSDL2.a)
    message(FATAL_ERROR "No browser libraries in ${HH_WEB_PREFIX}: run scripts/bootstrap-web")
endif()

# Exceptions carry the engine's error containment; emscripten turns them off by default.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# Header-only libraries the native build finds in /usr/include, offered by themselves (the
# whole of /usr/include would shadow emscripten's own C library), and this build's stand-ins
# for headers the browser has no counterpart of (web/include).
set(host ${PROJECT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host}/AL)
foreach(entry nlohmann stb tiny_gltf.h)
    if(EXISTS /usr/include/${entry} AND NOT EXISTS ${host}/${entry})
        file(CREATE_LINK /usr/include/${entry} ${host}/${entry} SYMBOLIC)
    endif()
endforeach()
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/web/include ${host})

# The targets the native build takes from pkg-config and find_package, by the same names.
function(hh_web_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED)
    if(ARG_INCLUDES)
        target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
    endif()
    if(ARG_LIBS)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()
hh_web_library(PkgConfig::SDL2 INCLUDES ${HH_WEB_PREFIX}/include/SDL2 ${HH_WEB_PREFIX}/include
               LIBS ${HH_WEB_PREFIX}/lib/libSDL2.a)
hh_web_library(PkgConfig::BULLET INCLUDES ${HH_WEB_PREFIX}/include/bullet
               LIBS ${HH_WEB_PREFIX}/lib/libBullet.a)
hh_web_library(SQLite::SQLite3 INCLUDES ${HH_WEB_PREFIX}/include
               LIBS ${HH_WEB_PREFIX}/lib/libsqlite3.a)
hh_web_library(ZLIB::ZLIB INCLUDES ${HH_WEB_PREFIX}/include LIBS ${HH_WEB_PREFIX}/lib/libz.a)
hh_web_library(PkgConfig::OPENAL LIBS -lopenal)
hh_web_library(PkgConfig::EPOXY) # GL ES 3.0 as WebGL 2, through web/include/epoxy/gl.h
hh_web_library(PkgConfig::SNDFILE) # sound files are decoded by audio/web/
hh_web_library(PkgConfig::FFMPEG)  # no video decoding in the browser: video/web/
hh_web_library(nlohmann_json::nlohmann_json)
hh_web_library(Threads::Threads)

add_subdirectory(src)

# The page: our own shell, the assets packed at /assets, progress kept on IndexedDB, the
# page's full screen (web/page.js).
set(page ${PROJECT_SOURCE_DIR}/web/shell.html)
set_target_properties(hillhaul PROPERTIES SUFFIX ".html")
target_link_options(hillhaul PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString]
    -sMINIFY_HTML=0 -lidbfs.js
    --shell-file ${page}
    # SHELL: keeps each --pre-js with its file (CMake folds repeated flags into one).
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/storage.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/notice.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/tilt.js"
    --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets)
set_property(TARGET hillhaul APPEND PROPERTY LINK_DEPENDS ${page}
             ${PROJECT_SOURCE_DIR}/web/storage.js ${PROJECT_SOURCE_DIR}/web/notice.js
             ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/web/tilt.js)
