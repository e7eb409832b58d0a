# Installs the build into a fresh prefix (cmake --install, as `make install PREFIX=...` does),
# checks where the pieces land, and starts the game the way its menu entry does, from a folder
# with no assets in it, to a screenshot of the home scene: the installed program finds its assets
# under <prefix>/share/dejiny.
#   cmake -DBUILD=DIR -DPROBE=png_probe -DSCREENSHOT_CHECK=screenshot_check.cmake -P install_check.cmake
set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz tag)
set(prefix "${base}/dejiny-install-${tag}")
file(REMOVE_RECURSE "${prefix}")

function(fail why)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE code
                OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("cmake --install failed: ${err}")
endif()

set(expected bin/dejiny bin/dejiny-gateway
    share/dejiny/karty.csv share/dejiny/ceske_zeme.csv share/dejiny/config/application_config.json
    share/dejiny/fonts/Andika-Regular.ttf share/dejiny/fonts/Andika-Bold.ttf share/dejiny/art/logo.png
    share/dejiny/music/music_loop.ogg
    share/applications/cz.halvorn.Dejiny.desktop share/metainfo/cz.halvorn.Dejiny.metainfo.xml
    share/icons/hicolor/scalable/apps/dejiny.svg share/man/man6/dejiny.6.gz share/man/man8/dejiny-gateway.8.gz
    share/doc/dejiny/copyright share/doc/dejiny-gateway/copyright share/doc/dejiny-gateway/README.md
    etc/dejiny-gateway/gateway.conf lib/systemd/system/dejiny-gateway.service lib/sysusers.d/dejiny-gateway.conf)
set(sizes 16 22 24 32 48 64 128 256 512)
foreach(size ${sizes})
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/dejiny.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${prefix}/${file}")
    fail("the installation has no ${file}")
  endif()
endforeach()
# The build's bookkeeping stays in the build.
file(GLOB_RECURSE stamps "${prefix}/*.stamp")
if(stamps)
  fail("build stamps were installed: ${stamps}")
endif()
# Each icon picture is the size its folder says, and drawn (not a flat fill).
foreach(size ${sizes})
  execute_process(COMMAND ${PROBE} ${prefix}/share/icons/hicolor/${size}x${size}/apps/dejiny.png
                          size=${size}x${size} colours>=4 RESULT_VARIABLE code ERROR_VARIABLE why)
  if(NOT code EQUAL 0)
    fail("the ${size}x${size} icon: ${why}")
  endif()
endforeach()

# The menu entry's command, found on a PATH that holds the installation's bin, as a desktop runs it.
file(STRINGS "${prefix}/share/applications/cz.halvorn.Dejiny.desktop" exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" command "${exec_line}")
find_program(program NAMES ${command} PATHS ${prefix}/bin NO_DEFAULT_PATH NO_CACHE)
if(NOT program)
  fail("the menu entry's command ${command} is not in ${prefix}/bin")
endif()
# A DEJINY_ASSETS that names no folder is said, not passed over.
execute_process(COMMAND ${CMAKE_COMMAND} -E env DEJINY_ASSETS=${prefix}/no-such-folder
                        ${program} --headless --seconds 1 RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "DEJINY_ASSETS=.*no-such-folder není složka")
  fail("a DEJINY_ASSETS that is no folder: exit ${code}, ${err}")
endif()
# The home scene, started from the prefix itself, where no assets folder is.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DEJINY_ASSETS XDG_CONFIG_HOME=${prefix}/config
                        XDG_DATA_HOME=${prefix}/data
                        ${CMAKE_COMMAND} -DPROGRAM=${program} -DPROBE=${PROBE} -P ${SCREENSHOT_CHECK}
                WORKING_DIRECTORY ${prefix} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  fail("the installed program, started as its menu entry starts it:\n${out}${err}")
endif()
file(REMOVE_RECURSE "${prefix}")
