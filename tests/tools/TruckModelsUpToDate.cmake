# Runs the truck model builder into a fresh folder and compares every file it writes with
# the one committed in assets/models/, byte for byte: the tool is deterministic, so a
# difference means the tool changed without a re-run, or lost its determinism.
#
#   cmake -DPYTHON=<python3> -DTOOL=<make_truck_models.py> -DOUT=<scratch> -DASSETS=<assets/models>
#         -P TruckModelsUpToDate.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${PYTHON} ${TOOL} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "make_truck_models.py failed (${rc})")
endif()
file(GLOB made RELATIVE ${OUT} ${OUT}/*)
file(GLOB committed RELATIVE ${ASSETS} ${ASSETS}/*)
if(NOT made STREQUAL committed)
    message(FATAL_ERROR "make_truck_models.py writes ${made}; assets/models holds ${committed}")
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
    message(FATAL_ERROR "assets/models differs from make_truck_models.py's output in: ${stale}; run python3 tools/make_truck_models.py")
endif()
