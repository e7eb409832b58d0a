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

# --help is a question, not a mistake: the usage on standard output and exit code 0.
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "usage: dejiny")
  message(FATAL_ERROR "--help: exit code ${code}, output: ${out}")
endif()

# A timed run whose settings cannot be read shows its error screen and then fails with 1, with
# a reason a developer can act on.
set(work ${CMAKE_CURRENT_BINARY_DIR}/usage_check_files)
file(MAKE_DIRECTORY ${work}/a_folder)
file(WRITE ${work}/overflow.json "{\"verbose\": 1e999}")
file(WRITE ${work}/key_overflow.json "{\"switchTokenKey\": 1e999}")
string(REPEAT "[" 100000 deep)
file(WRITE ${work}/deep.json "${deep}")
set(cases "${work}/a_folder|is a folder" "/dev/zero|larger than" "${work}/overflow.json|cannot be read"
          "${work}/key_overflow.json|cannot be read" "${work}/deep.json|nested deeper")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 reason)
  execute_process(COMMAND ${PROGRAM} --headless --seconds 0.1 --config ${file} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "--config ${file}: exit code ${code}, not 1\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${reason}")
    message(FATAL_ERROR "--config ${file}: the reason \"${reason}\" is not given:\n${out}${err}")
  endif()
endforeach()
