# Runs the sound generator into a fresh folder and compares every file it writes with the
# one committed in assets/sounds/, byte for byte: the tool is deterministic, so a difference
# means the tool changed without `scripts/generate-sounds`, or lost its determinism.
#
#   cmake -DSOUNDGEN=<tool> -DOUT=<scratch folder> -DASSETS=<assets/sounds> -P SoundsUpToDate.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${SOUNDGEN} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "soundgen failed (${rc})")
endif()
file(GLOB made RELATIVE ${OUT} ${OUT}/*)
file(GLOB committed RELATIVE ${ASSETS} ${ASSETS}/*)
if(NOT made STREQUAL committed)
    message(FATAL_ERROR "soundgen writes ${made}; assets/sounds holds ${committed}")
endif()
set(stale "")
foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${ASSETS}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        list(APPEND stale ${name})
    endif()
endforeach()
if(stale)
    message(FATAL_ERROR "assets/sounds differs from soundgen's output in: ${stale}; run scripts/generate-sounds")
endif()
