# Installation and the Debian package (scripts/package.sh runs cpack).
install(TARGETS vud vud-dbsetup vud-controller-sim vud-weather-sim
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Run-time data: the demo championship the set-up loads into a new database.
file(GLOB vud_demo_sql ${PROJECT_SOURCE_DIR}/data/demo*.sql)
install(FILES ${vud_demo_sql} DESTINATION ${CMAKE_INSTALL_DATADIR}/vud)
# The results page as a static site: an organizer copies it to any web host
# and opens it with ?mqtt= to follow the broker the station publishes to.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/live/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vud/live
  PATTERN live.qrc EXCLUDE)

set(vud_package_data ${PROJECT_SOURCE_DIR}/data/package)
install(FILES ${vud_package_data}/vud.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vud_package_data}/vud.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(vud_icon_sizes 16 22 24 32 48 64 128 256)
set(vud_icon_dir ${CMAKE_BINARY_DIR}/icons)
set(vud_icon_pngs)
foreach(size ${vud_icon_sizes})
  list(APPEND vud_icon_pngs ${vud_icon_dir}/${size}x${size}/vud.png)
endforeach()
add_custom_command(OUTPUT ${vud_icon_pngs}
  COMMAND vud-icon-png ${vud_package_data}/vud.svg ${vud_icon_dir} ${vud_icon_sizes}
  DEPENDS vud-icon-png ${vud_package_data}/vud.svg
  COMMENT "Drawing the desktop icon's PNG sizes")
add_custom_target(vud_icons ALL DEPENDS ${vud_icon_pngs})
foreach(size ${vud_icon_sizes})
  install(FILES ${vud_icon_dir}/${size}x${size}/vud.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# What Debian asks of every package: copyright and changelog.
set(vud_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/vud-station)
install(FILES ${vud_package_data}/copyright DESTINATION ${vud_doc_dir})
set(vud_changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${vud_changelog}
  COMMAND gzip -9 -n -c ${vud_package_data}/changelog.Debian > ${vud_changelog}
  DEPENDS ${vud_package_data}/changelog.Debian)
add_custom_target(vud_changelog ALL DEPENDS ${vud_changelog})
install(FILES ${vud_changelog} DESTINATION ${vud_doc_dir} RENAME changelog.gz)
set(vud_man_pages)
foreach(program vud vud-dbsetup vud-controller-sim vud-weather-sim)
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9 -n -c ${vud_package_data}/${program}.1 > ${page}
    DEPENDS ${vud_package_data}/${program}.1)
  list(APPEND vud_man_pages ${page})
endforeach()
add_custom_target(vud_man_pages ALL DEPENDS ${vud_man_pages})
install(FILES ${vud_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vud-station)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race-control station for drag racing")
set(CPACK_PACKAGE_DESCRIPTION
  "VUD Cronometragem runs the start line of a drag-racing event: it talks to the\n"
  "light-tree timing controller on a serial line, shows the times live, decides\n"
  "fouls and winners, stores every run in MariaDB, prints tickets and reports\n"
  "and keeps the event's registrations and knockout brackets.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "VUD Cronometragem <suporte@vud.com.br>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vud.com.br/")
# The libraries the programs link come from dpkg-shlibdeps; the rest are what
# they load or run: Qt's platform plugins and Portuguese texts, the fonts the
# station sets by name, and the client that makes and loads backups.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-open-sans, fonts-dseg, fonts-urw-base35, mariadb-client")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mariadb-server, cups")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${vud_package_data}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
