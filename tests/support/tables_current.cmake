# Runs a table tool into OUT and compares its output with the KEPT source.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${TOOL} ${OUT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${KEPT} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${KEPT} is not what ${TOOL} measures today (see ${OUT})")
endif()
