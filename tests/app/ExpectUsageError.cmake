# Runs EXE with ARGS and passes when it exits 2 with exactly one line on stderr.
execute_process(COMMAND "${EXE}" ${ARGS} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
string(REGEX REPLACE "\n$" "" err "${err}")
string(FIND "${err}" "\n" newline)
if(NOT rc EQUAL 2 OR err STREQUAL "" OR NOT newline EQUAL -1)
  message(FATAL_ERROR "expected exit 2 and one stderr line, got rc=${rc} stderr='${err}'")
endif()
