# An option the program does not know, a value it cannot read, or a record folder it cannot
# make gives the usage line and exit code 2.
set(cases "--bogus" "--seed|seven" "--autoplay=2" "--rounds|2" "--headless|--seconds|1|--record|/proc/no-such-folder")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" arguments "${case}")
  execute_process(COMMAND ${PROGRAM} ${arguments} RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 2)
    message(FATAL_ERROR "${case}: exit code ${code}, not 2")
  endif()
  if(NOT err MATCHES "usage: dejiny")
    message(FATAL_ERROR "${case}: no usage line: ${err}")
  endif()
endforeach()
