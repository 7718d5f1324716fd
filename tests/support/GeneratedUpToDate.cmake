# Runs a deterministic generator into a fresh folder and compares every file it writes with
# the one committed, byte for byte: a difference means the generator changed without a
# re-run, or lost its determinism.
#
#   cmake "-DGENERATOR=<command;args>" -DASSETS=<committed folder>
#         -DNAME=<what to call it> -DRERUN=<how to regenerate> -P GeneratedUpToDate.cmake
# The generator's last argument is a scratch folder in a fresh temporary folder of the
# check's own, removed when it is done.
#
# A generator that writes into several folders shared with other generators names them:
#   -DFOLDERS=<sub;sub> compares OUT/sub with ASSETS/sub for each, and
#   -DONLY=<glob;glob> counts only the committed files matching one of the globs as its own.
execute_process(COMMAND mktemp -d RESULT_VARIABLE rc OUTPUT_VARIABLE scratch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "no temporary folder for ${NAME}'s output")
endif()
set(OUT ${scratch}/out)
# Takes the scratch folder away, then fails with `text`.
macro(fail text)
    file(REMOVE_RECURSE ${scratch})
    message(FATAL_ERROR "${text}")
endmacro()
execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    fail("${NAME} failed (${rc})")
endif()
if(NOT FOLDERS)
    set(FOLDERS ".")
endif()
set(stale "")
foreach(folder ${FOLDERS})
    set(out ${OUT}/${folder})
    set(assets ${ASSETS}/${folder})
    file(GLOB made LIST_DIRECTORIES false RELATIVE ${out} ${out}/*)
    if(ONLY)
        set(committed "")
        foreach(glob ${ONLY})
            file(GLOB matching LIST_DIRECTORIES false RELATIVE ${assets} ${assets}/${glob})
            list(APPEND committed ${matching})
        endforeach()
        list(REMOVE_DUPLICATES committed)
        list(SORT committed)
        list(SORT made)
    else()
        file(GLOB committed LIST_DIRECTORIES false RELATIVE ${assets} ${assets}/*)
    endif()
    if(NOT made STREQUAL committed)
        fail("${NAME} writes ${made}; ${assets} holds ${committed}")
    endif()
    foreach(name ${made})
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${out}/${name} ${assets}/${name}
                        RESULT_VARIABLE differs)
        if(differs)
            list(APPEND stale ${folder}/${name})
        endif()
    endforeach()
endforeach()
file(REMOVE_RECURSE ${scratch})
if(stale)
    message(FATAL_ERROR "${ASSETS} differs from ${NAME}'s output in: ${stale}; run ${RERUN}")
endif()
