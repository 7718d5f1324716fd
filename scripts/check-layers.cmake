# Checks that third-party headers are included only inside the platform folder that wraps
# them, and in headers only inside its internal backend subfolder (physics/bullet/,
# prefs/sqlite/); libsndfile only inside audio/sndfile/, OpenAL only inside audio/openal/ and
# FFmpeg only inside video/ffmpeg/, sources and headers alike, so their types never reach a
# public header; nor may those headers name the types. A platform folder's public headers are
# those outside its backend subfolders: at its top and in the subfolders that are parts of it
# (render/frontend/). Our own headers need no check here: each library sees only the headers
# of what it links (src/CMakeLists.txt).
#
#   cmake -DROOT=src -P scripts/check-layers.cmake
if(NOT ROOT)
    message(FATAL_ERROR "check-layers: pass -DROOT=<source folder>")
endif()

# The subfolders of a platform folder that wrap a library or a target: internal to their
# folder. Any other subfolder is a part of the folder, its headers as public as the top's.
set(backends bullet sqlite gl gltf openal sndfile decode sdl ffmpeg font web)
list(JOIN backends "|" backends)
set(internal "^platform/[^/]+/([^/]+/)*(${backends})/")
set(public_header "^platform/[^/]+/([^/]+/)*[^/]+\\.(hpp|h)$")

# Header pattern, then the folder (relative to ROOT) that alone may include it.
set(rules
    "^(bt[A-Z][^/]*\\.h|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|bullet/)" "platform/physics"
    "^sqlite3(ext)?\\.h" "platform/prefs"
    "^(GL/|GLES[23]?/|EGL/|epoxy/)" "platform/render/gl"
    "^stb/" "platform/render/gl"
    "^tiny_gltf\\.h" "platform/render/gltf"
    "^(AL/|al\\.h|alc\\.h)" "platform/audio/openal"
    "^sndfile\\.h" "platform/audio/sndfile"
    "^(SDL2?/|SDL[_.a-z]*\\.h)" "platform/input/sdl"
    "^(libav[a-z]*/|libsw[a-z]*/)" "platform/video/ffmpeg")
# stb_truetype and its packer read the user interface's fonts in ui/font/; stb_image is
# compiled in image/ (terrain height maps), whose decoder the renderer shares.
list(TRANSFORM rules REPLACE "^platform/render/gl$" "platform/render/gl|platform/ui/font|platform/image" AT 7)
# stb_vorbis decodes sounds without libsndfile in audio/decode/ (the browser build's reader).
list(TRANSFORM rules APPEND "|platform/audio/decode" AT 7)
# SDL video (the GL window and context) lives in render/gl/ beside the GL headers.
list(TRANSFORM rules REPLACE "^platform/input/sdl$" "platform/input/sdl|platform/render/gl")
list(LENGTH rules count)
math(EXPR last "${count} - 1")

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.hpp ${ROOT}/*.cpp ${ROOT}/*.h)
set(failures "")
foreach(file ${files})
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    get_filename_component(dir ${file} DIRECTORY)
    set(is_public OFF)
    if(file MATCHES "${public_header}" AND NOT file MATCHES "${internal}")
        set(is_public ON)
    endif()
    foreach(line ${lines})
        if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
            continue()
        endif()
        set(header ${CMAKE_MATCH_1})
        if(header MATCHES "(^|/)\\.\\.(/|$)")
            list(APPEND failures "${file}: includes '${header}' by a relative path out of its folder")
            continue()
        endif()
        # A public header of a platform folder brings in no internal file, so nothing of the
        # wrapped library reaches its users by way of it.
        if(is_public AND header MATCHES "${internal}")
            list(APPEND failures "${file}: a public header includes the internal '${header}'")
        endif()
        foreach(i RANGE 0 ${last} 2)
            math(EXPR j "${i} + 1")
            list(GET rules ${i} pattern)
            list(GET rules ${j} owners)
            if(NOT header MATCHES "${pattern}")
                continue()
            endif()
            if(NOT dir MATCHES "^(${owners})(/|$)")
                list(APPEND failures "${file}: includes <${header}>, which only ${owners} may use")
            elseif(is_public)
                list(APPEND failures
                     "${file}: a public header includes <${header}>; move it to an internal subfolder")
            endif()
        endforeach()
    endforeach()
endforeach()

# Public headers of a wrapping folder never name the wrapped library's types either, not
# even by a forward declaration: pattern, then the folder whose own headers it applies to.
set(type_rules
    "(^|[^A-Za-z0-9_])bt[A-Z]" "platform/physics"
    "(^|[^A-Za-z0-9_])sqlite3" "platform/prefs"
    "(^|[^A-Za-z0-9_])(SNDFILE|SF_[A-Z]|sf_[a-z]|ALC?[a-z]+|al[A-Z][a-z]|alc[A-Z][a-z])" "platform/audio"
    "(^|[^A-Za-z0-9_])(AV[A-Z][A-Za-z]|av_[a-z]|avformat_|avcodec_|Sws[A-Z]|sws_)" "platform/video")
# SDL (devices' input) lives in input/sdl/ alone, and the input folder's headers never name it.
list(APPEND type_rules "(^|[^A-Za-z0-9_])SDL_" "platform/input")
# Nor do the render folder's headers name SDL or GL types and functions.
list(APPEND type_rules "(^|[^A-Za-z0-9_])(SDL_|GL[a-z]|gl[A-Z])" "platform/render")
list(LENGTH type_rules count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET type_rules ${i} pattern)
    list(GET type_rules ${j} folder)
    file(GLOB_RECURSE headers RELATIVE ${ROOT} ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.h)
    list(FILTER headers EXCLUDE REGEX "${internal}")
    foreach(file ${headers})
        file(STRINGS ${ROOT}/${file} lines REGEX "${pattern}")
        if(lines)
            list(GET lines 0 line)
            string(STRIP "${line}" line)
            list(APPEND failures "${file}: a public header names a wrapped type ('${line}')")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Layer check failed:\n  ${text}")
endif()
