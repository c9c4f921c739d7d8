# Runs TOOL with ARGS (a ;-list), through RUNNER (an emulator command) when given, and fails
# unless it exits with STATUS and its output (standard output and error together) matches the regular expression PATTERN.
execute_process(COMMAND ${RUNNER} ${TOOL} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
string(REPLACE "\n" " " flat "${all}")
if(NOT status STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}:\n${all}")
endif()
if(NOT flat MATCHES "${PATTERN}")
  message(FATAL_ERROR "output does not match '${PATTERN}':\n${all}")
endif()
