# Runs battlesim with a chains file and compares its output with the golden file byte for byte.
execute_process(
  COMMAND ${BATTLESIM} --stage ${STAGE} --resources ${RESOURCES} --seed ${SEED} --chains ${CHAINS}
  OUTPUT_FILE ${ACTUAL}
  ERROR_VARIABLE errors
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "battlesim failed (${result}): ${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "The action log differs from ${EXPECTED}; see ${ACTUAL}")
endif()
