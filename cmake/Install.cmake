# What `cmake --install` puts where, and the two Debian packages `make package` builds from it:
#   rallypoint         the game, its data, launcher entry, icons, metainfo and manual page
#   rallypoint-server  the rooms server alone, which links no window, GL or sound library
# Data sits in share/rallypoint; the game finds it from its own place (src/platform/core/DataPath.h).

install(TARGETS rallypoint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/rallypoint COMPONENT game)
set(RP_APP_ID org.rallypoint.Rallypoint)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${RP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# The metainfo names the screenshots by the address each release publishes them at.
set(RP_SCREENSHOTS_URL "https://rallypoint.invalid/releases/${PROJECT_VERSION}/screenshots"
    CACHE STRING "Web folder holding this release's packaging/screenshots/*.png, for the metainfo")
configure_file(${PROJECT_SOURCE_DIR}/packaging/${RP_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${RP_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${RP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
# Takes the metainfo's screenshots again with the game's own --screenshot.
add_custom_target(screenshots COMMAND ${PROJECT_SOURCE_DIR}/packaging/screenshots/take $<TARGET_FILE_DIR:rallypoint>
                  DEPENDS rallypoint VERBATIM)
foreach(size 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/rallypoint-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME rallypoint.png COMPONENT game)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/rallypoint.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/man/rallypoint.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

if(TARGET rallypoint-server)
  install(TARGETS rallypoint-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/man/rallypoint-server.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
          COMPONENT server)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/rallypoint-server.service DESTINATION lib/systemd/system
          COMPONENT server)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/server.toml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rallypoint-server/examples COMPONENT server)
  # The service reads /etc/rallypoint/server.toml: the package brings it (a conffile, so an
  # upgrade keeps the administrator's changes). A plain `cmake --install` into a prefix leaves
  # /etc alone; the example in the documentation folder is the same file.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/server.toml DESTINATION /etc/rallypoint COMPONENT server
          EXCLUDE_FROM_ALL)
  set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/server-package/conffiles)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()

# Debian packages, one per component, their dependencies read from the binaries by dpkg-shlibdeps.
# Each description starts with its own summary line (no package-wide summary, which CPack
# would put before both).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rallypoint)
set(CPACK_PACKAGE_VENDOR "Rallypoint")
set(CPACK_PACKAGE_CONTACT "Rallypoint developers <rallypoint@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME rallypoint)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The menus' font is read from its file, which no library link shows.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_GAME_DESCRIPTION "3D badminton game
Singles and doubles against the computer or friends on one screen, two training
drills, online rooms and a saved career with levels and stat boosts.")
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME rallypoint-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "rooms server for Rallypoint's online play
Lobby, rooms and relay for many online badminton matches; needs no display,
graphics or sound library.")
include(CPack)
