# Runs one scenario script and compares its output with the expected trace.
# -DRUNNER=... -DSCRIPT=... -DEXPECTED=... -DACTUAL=... [-DROOT=folder]
# With ROOT, a fresh copy of that folder is the keyer's program folder.
set(args "")
if(ROOT)
  set(work ${ACTUAL}.root)
  file(REMOVE_RECURSE ${work})
  file(COPY ${ROOT}/ DESTINATION ${work})
  set(args --root ${work})
endif()
execute_process(
  COMMAND ${RUNNER} ${args} ${SCRIPT}
  OUTPUT_FILE ${ACTUAL}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "vesk2-scenario ended with ${rc} on ${SCRIPT}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
  RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${EXPECTED} ${ACTUAL})
  message(FATAL_ERROR "${SCRIPT}: the trace differs from ${EXPECTED}")
endif()
