# Runs a deterministic generator into a fresh folder and compares every file it writes with
# the one committed, byte for byte: a difference means the generator changed without a
# re-run, or lost its determinism.
#
#   cmake "-DGENERATOR=<command;args>" -DOUT=<scratch folder> -DASSETS=<committed folder>
#         -DNAME=<what to call it> -DRERUN=<how to regenerate> -P GeneratedUpToDate.cmake
# The scratch folder is the generator's last argument.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME} failed (${rc})")
endif()
file(GLOB made RELATIVE ${OUT} ${OUT}/*)
file(GLOB committed RELATIVE ${ASSETS} ${ASSETS}/*)
if(NOT made STREQUAL committed)
    message(FATAL_ERROR "${NAME} writes ${made}; ${ASSETS} holds ${committed}")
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
    message(FATAL_ERROR "${ASSETS} differs from ${NAME}'s output in: ${stale}; run ${RERUN}")
endif()
