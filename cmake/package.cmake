# The Debian packages, made by CPack from the install rules (cmake/install.cmake): `make deb`.
#   dejiny          the game (component game)
#   dejiny-gateway  the services gateway as a system service (component gateway)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dejiny)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dějiny v kartách")
set(CPACK_PACKAGE_CONTACT "${DEJINY_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DEJINY_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game gateway)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended descriptions below are written without the control file's leading space: CPack adds it.
# Dependencies from the libraries the programs are linked with, as dh_shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME dejiny)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION education)
# The font the game draws its texts with comes from its own package (the game's fonts are links).
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-sil-andika")
set(CPACK_COMPONENT_GAME_DESCRIPTION "history card game for children, in Czech
Dějiny v kartách (History in cards) is a card game for children aged 8 to 14,
in Czech: drag event cards from the hand into the row on the table so that
the years stand in order. It has a deck of world history and one of the
Czech lands, takes a teacher's own deck from a CSV file, and plays with the
mouse, by touch and with the keyboard.")

set(CPACK_DEBIAN_GATEWAY_PACKAGE_NAME dejiny-gateway)
set(CPACK_DEBIAN_GATEWAY_PACKAGE_SECTION net)
set(CPACK_DEBIAN_GATEWAY_PACKAGE_DEPENDS "adduser")
set(CPACK_COMPONENT_GATEWAY_DESCRIPTION "services gateway for the Dějiny v kartách game
A small server for the game's online services (sign-in, saved games,
rankings, settings and counters) over HTTP and JSON, keeping its data in one
SQLite database. The package runs it as the systemd service
dejiny-gateway.service under its own system user, with its database in
/var/lib/dejiny-gateway and its settings in /etc/dejiny-gateway.")
set(scripts ${PROJECT_SOURCE_DIR}/packaging/gateway-scripts)
set(CPACK_DEBIAN_GATEWAY_PACKAGE_CONTROL_EXTRA ${scripts}/conffiles ${scripts}/postinst ${scripts}/prerm
                                               ${scripts}/postrm)

include(CPack)
