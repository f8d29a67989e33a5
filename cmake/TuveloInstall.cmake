# Where an installed game puts its parts (the freedesktop and FHS places below the prefix), and
# the Debian package made from them with `cpack -G DEB`.
include(GNUInstallDirs)

install(TARGETS tuvelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window (and sound) and the web modules, found by the game in lib/tuvelo beside its bin/.
install(TARGETS tuvelo-window tuvelo-net LIBRARY DESTINATION ${TUVELO_MODULE_DIR})
install(TARGETS tuvelo-words tuvelo-save build-word-indexes check-levels make-sounds
        tuvelo-adserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The house ads, found by tuvelo-adserver in share/tuvelo-adserver beside its bin/ folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/tools/adserver/creatives/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/tuvelo-adserver/creatives)
# The game finds its content in share/tuvelo beside its bin/ folder (see ContentDir.h).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tuvelo
        PATTERN "README.md" EXCLUDE)
install(DIRECTORY ${TUVELO_BUILT_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tuvelo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tuvelo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tuvelo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/content/sprites/Tiles/Letters/t.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME tuvelo.png)
set(CONTENT_DIR ${CMAKE_INSTALL_FULL_DATADIR}/tuvelo)
set(VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/tuvelo.6 ${CMAKE_CURRENT_BINARY_DIR}/tuvelo.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tuvelo.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME tuvelo)
set(CPACK_PACKAGE_VENDOR "The Tuvelo team")
set(CPACK_PACKAGE_CONTACT "The Tuvelo team <tuvelo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "word game of picture tiles in a box, against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Picture tiles lie in a box under real 3D physics; tap them into a row of slots to spell\n"
    "words before the computer opponent does. Levels, coins and a first-match tutorial.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from what the binaries link (dpkg-shlibdeps); the fonts are read at
# run time by their Debian paths, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji")
include(CPack)
