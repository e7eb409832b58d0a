# Runs the program headless for four seconds of game time (past the intro) and checks the picture it leaves: the
# home scene's wooden frame, green table and play button, each where it belongs.
# The screenshot goes to a folder of this run's own, so overlapping runs never share a file.
set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
foreach(attempt RANGE 20)
  string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz tag)
  set(dir "${base}/dejiny-screenshot-${tag}")
  if(NOT EXISTS "${dir}")
    break()
  endif()
endforeach()
file(MAKE_DIRECTORY "${dir}")
set(out "${dir}/home.png")

execute_process(COMMAND ${PROGRAM} --headless --seconds 4 --screenshot ${out} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  file(REMOVE_RECURSE "${dir}")
  message(FATAL_ERROR "the program ended with ${code}")
endif()
# Points from the top-left of the 1280x720 picture: the frame's wood above and beside the table,
# the table's felt around the middle, the play button's green face and the white arrow on it.
execute_process(COMMAND ${PROBE} ${out} size=1280x720 colours>=1000
                        at=640,12:B7844E:25 at=10,360:9F6434:25
                        at=640,330:26806B:20 at=200,450:266F5C:20 at=1000,500:266F5C:20
                        at=590,480:7BC950:12 at=690,420:7BC950:12 at=640,455:FFFFFF:8
                RESULT_VARIABLE probe ERROR_VARIABLE why)
file(REMOVE_RECURSE "${dir}")
if(NOT probe EQUAL 0)
  message(FATAL_ERROR "the screenshot is not the home scene:\n${why}")
endif()
