# install.cmake - what `cmake --install` puts where, and the Debian package.
#
#   bin/zozdashmite
#   share/zozdashmite/Files/{Common,240}      the data tree, read-only once
#                                             installed (the program writes
#                                             to the player's own folder)
#   share/applications/<id>.desktop           the desktop menu entry
#   share/icons/hicolor/<n>x<n>/apps/<id>.png drawn by zoz_assetgen
#   share/metainfo/<id>.metainfo.xml          software-centre data
#   share/man/man6/zozdashmite.6
#   share/doc/zozdashmite/                    the font licences
#
# The program finds share/zozdashmite from its own location, so any prefix
# (and DESTDIR) works. `cpack -G DEB` (./zoz.sh package) builds the package.
include(GNUInstallDirs)

set(ZOZ_APP_ID example.zozdashmite.ZozDashmite)
set(ZOZ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/zozdashmite)
set(ZOZ_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zozdashmite)

target_compile_definitions(zoz_app PRIVATE ZOZ_VERSION="${PROJECT_VERSION}")

install(TARGETS zozdashmite RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the generator makes: a source tree that has been played in
# also holds Setup.ini, Debug.txt, screenshots and scores, and those are
# the player's, not the package's.
foreach(folder Common 240)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/Files/${folder}
          DESTINATION ${ZOZ_DATA_DIR}/Files
          PATTERN "scores.dat*" EXCLUDE
          PATTERN "Setup.ini*" EXCLUDE
          PATTERN "Debug.txt" EXCLUDE
          PATTERN "*.tmp" EXCLUDE
          PATTERN "*Screenshot_*" EXCLUDE)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZOZ_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

configure_file(${CMAKE_SOURCE_DIR}/packaging/${ZOZ_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZOZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZOZ_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

configure_file(${CMAKE_SOURCE_DIR}/packaging/zozdashmite.6
               ${CMAKE_BINARY_DIR}/packaging/zozdashmite.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/zozdashmite.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(DIRECTORY ${CMAKE_SOURCE_DIR}/Files/Common/
        DESTINATION ${ZOZ_DOC_DIR}
        FILES_MATCHING PATTERN "LICENSE-*" PATTERN "README")

# --- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zozdashmite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zoz Dashmite team")
set(CPACK_PACKAGE_CONTACT "The Zoz Dashmite team <team@zozdashmite.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "arcade game: put out burning balls and trap them in the floors")
set(CPACK_PACKAGE_DESCRIPTION
    "Burning balls roll along the floors of a building of ladders. You hang
from the underside of each floor: collect water, spray the balls below you
out, and melt a cell of the floor so an extinguished ball sinks in and is
caught when the cell hardens again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zozdashmite.example/)
# The dependencies are read off the shared libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
