# An option the program does not know gives the usage line and exit code 2.
execute_process(COMMAND ${PROGRAM} --bogus RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit code ${code}, not 2")
endif()
if(NOT err MATCHES "usage: dejiny")
  message(FATAL_ERROR "no usage line: ${err}")
endif()
