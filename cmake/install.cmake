# Where `make install` (cmake --install) puts the game and the gateway, and the package that CPack
# makes of them (cmake/package.cmake). The game finds its assets at <prefix>/share/dejiny from
# <prefix>/bin (src/app/desktop/main.cpp), so the data folder must stay share.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_DATADIR STREQUAL "share")
  message(FATAL_ERROR "the game looks for its assets in ../share/dejiny from its program: keep CMAKE_INSTALL_DATADIR share")
endif()
# The package uses the system's Andika (/usr/share/fonts/truetype/andika) through links from
# /usr/share/dejiny/fonts; an installation elsewhere copies the files.
option(DEJINY_LINK_SYSTEM_FONTS "Install links to the system's Andika font instead of copies" OFF)

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(DEJINY_APP_ID cz.halvorn.Dejiny)
set(DEJINY_GATEWAY_CONFIG ${CMAKE_INSTALL_FULL_SYSCONFDIR}/dejiny-gateway/gateway.conf)
set(DEJINY_GATEWAY_DOC_DIR ${CMAKE_INSTALL_FULL_DATADIR}/doc/dejiny-gateway)
set(DEJINY_MAINTAINER "Dějiny v kartách <dejiny@example.org>" CACHE STRING "Who answers for the packages (Name <address>)")
# SOURCE_DATE_EPOCH, when set, makes the release date reproducible.
string(TIMESTAMP DEJINY_RELEASE_DATE "%Y-%m-%d" UTC)

# --- the game ---
install(TARGETS dejiny RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
set(fonts_pattern)
if(DEJINY_LINK_SYSTEM_FONTS)
  set(fonts_pattern PATTERN fonts EXCLUDE)
  # Relative, as Debian wants links inside /usr: ../../fonts/truetype/andika for the prefix /usr.
  file(RELATIVE_PATH font_link ${CMAKE_INSTALL_FULL_DATADIR}/dejiny/fonts ${font_dir})
  install(CODE "
    set(fonts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/dejiny/fonts\")
    file(MAKE_DIRECTORY \"\${fonts}\")
    foreach(face Andika-Regular Andika-Bold)
      file(CREATE_LINK ${font_link}/\${face}.ttf \"\${fonts}/\${face}.ttf\" SYMBOLIC)
    endforeach()" COMPONENT game)
endif()
install(DIRECTORY ${DEJINY_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/dejiny COMPONENT game
        PATTERN "*.stamp" EXCLUDE ${fonts_pattern})

# The icon: the logo's emblem, as a drawing and as pictures at the sizes desktops ask for.
set(icons ${CMAKE_BINARY_DIR}/icons)
set(icon_svg ${icons}/dejiny.svg)
set(icon_sizes 16 22 24 32 48 64 128 256 512)
set(icon_outputs ${icon_svg})
add_custom_command(OUTPUT ${icon_svg}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
  COMMAND python3 ${packaging}/make_icon.py ${PROJECT_SOURCE_DIR}/assets/art/logo.svg ${icon_svg}
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/art/logo.svg ${packaging}/make_icon.py VERBATIM)
foreach(size ${icon_sizes})
  add_custom_command(OUTPUT ${icons}/${size}/dejiny.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}/${size}
    COMMAND rsvg-convert -w ${size} -h ${size} ${icon_svg} -o ${icons}/${size}/dejiny.png
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icon_outputs ${icons}/${size}/dejiny.png)
  install(FILES ${icons}/${size}/dejiny.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT game)
endforeach()
add_custom_target(dejiny_icons ALL DEPENDS ${icon_outputs})
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)

install(FILES ${packaging}/${DEJINY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
configure_file(${packaging}/${DEJINY_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${DEJINY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DEJINY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# --- the gateway, as a system service ---
install(TARGETS dejiny-gateway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gateway)
configure_file(${packaging}/dejiny-gateway.service.in ${CMAKE_BINARY_DIR}/dejiny-gateway.service @ONLY)
# Installed for /usr (the package), the settings go to /etc and the unit to /lib/systemd/system,
# where Debian 12 keeps the units of packages; elsewhere both stay under the prefix.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(unit_dir /lib/systemd/system)
  set(config_dir /etc/dejiny-gateway)
else()
  set(unit_dir lib/systemd/system)
  set(config_dir ${CMAKE_INSTALL_SYSCONFDIR}/dejiny-gateway)
endif()
install(FILES ${CMAKE_BINARY_DIR}/dejiny-gateway.service DESTINATION ${unit_dir} COMPONENT gateway)
install(FILES ${packaging}/dejiny-gateway.sysusers DESTINATION lib/sysusers.d RENAME dejiny-gateway.conf
        COMPONENT gateway)
install(FILES ${packaging}/gateway.conf DESTINATION ${config_dir} COMPONENT gateway)

# --- the manual pages, compressed as Debian keeps them ---
foreach(pair game:dejiny.6 gateway:dejiny-gateway.8)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 page)
  string(REGEX REPLACE ".*\\." "" section ${page})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9nc ${packaging}/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${packaging}/${page} VERBATIM)
  add_custom_target(dejiny_manual_${component} ALL DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
          COMPONENT ${component})
endforeach()

# --- the documents each package carries: the licences, a change log, and the README (which has
# the gateway's service section) ---
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(pair game:dejiny gateway:dejiny-gateway)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 component)
  list(GET pair 1 package)
  set(changelog ${CMAKE_BINARY_DIR}/doc/${package}/changelog)
  file(WRITE ${changelog}.new "${package} (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
       "  * Built from the project's sources; see README.md for what it does.\n\n"
       " -- ${DEJINY_MAINTAINER}  ${changelog_date}\n")
  add_custom_command(OUTPUT ${changelog}.gz
    COMMAND gzip -9nc ${changelog}.new > ${changelog}.gz
    DEPENDS ${changelog}.new VERBATIM)
  add_custom_target(dejiny_changelog_${component} ALL DEPENDS ${changelog}.gz)
  install(FILES ${changelog}.gz ${packaging}/copyright ${PROJECT_SOURCE_DIR}/README.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()
