# Installing, on Linux: the game's icon, its art and its desktop files, and the Debian package.

# The icon in every size the desktops use, and as a Windows ICO (build/icons/shooting-gallery.ico,
# which the Windows build compiles into the program).
add_executable(gallery-icon tools/icon/main.cpp src/platform/icon.cpp)
target_include_directories(gallery-icon PRIVATE src)
target_link_libraries(gallery-icon PRIVATE PkgConfig::ART)
set(GALLERY_ICONS ${CMAKE_BINARY_DIR}/icons)
add_custom_command(OUTPUT ${GALLERY_ICONS}/shooting-gallery.ico
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${GALLERY_ICONS}
  COMMAND gallery-icon ${GALLERY_ICONS}
  DEPENDS gallery-icon
  COMMENT "Drawing the icon")
add_custom_target(icons ALL DEPENDS ${GALLERY_ICONS}/shooting-gallery.ico)

# cmake --install: the game where no one runs it by hand, its art and icons where the desktops
# look, and bin/shooting-gallery, which runs it in the player's own folder.
include(GNUInstallDirs)
set(GALLERY_APP_ID example.wrenkalt.ShootingGallery)
set(GALLERY_RELEASE_DATE 2026-12-18)
set(GALLERY_RELEASE_DATE_RFC2822 "Fri, 18 Dec 2026 12:00:00 +0000")
set(GALLERY_MAINTAINER "Wrenkalt Games <games@wrenkalt.example>")
set(GALLERY_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/shooting-gallery)
set(GALLERY_ART_DIR ${CMAKE_INSTALL_DATADIR}/shooting-gallery)
set(GALLERY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/shooting-gallery)

# The launcher finds the game and the art from where it lies, so any prefix works.
file(RELATIVE_PATH GAME_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${GALLERY_GAME_DIR})
file(RELATIVE_PATH ART_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${GALLERY_ART_DIR})
set(GALLERY_PACKAGING ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/shooting-gallery.in ${GALLERY_PACKAGING}/shooting-gallery @ONLY)
configure_file(packaging/${GALLERY_APP_ID}.metainfo.xml.in
               ${GALLERY_PACKAGING}/${GALLERY_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${GALLERY_PACKAGING}/changelog @ONLY)
# Debian keeps manuals and changelogs compressed, without a time stamp.
add_custom_command(OUTPUT ${GALLERY_PACKAGING}/shooting-gallery.6.gz
                          ${GALLERY_PACKAGING}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/shooting-gallery.6 >shooting-gallery.6.gz
  COMMAND gzip -9nc changelog >changelog.gz
  DEPENDS packaging/shooting-gallery.6 ${GALLERY_PACKAGING}/changelog
  WORKING_DIRECTORY ${GALLERY_PACKAGING}
  COMMENT "Compressing the manual and the changelog")
add_custom_target(installed-files ALL DEPENDS ${GALLERY_PACKAGING}/shooting-gallery.6.gz
                  ${GALLERY_PACKAGING}/changelog.gz)
add_dependencies(installed-files default-art)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(TARGETS gallery DESTINATION ${GALLERY_GAME_DIR})
install(DIRECTORY ${GALLERY_ART}/Tex ${GALLERY_ART}/Audio DESTINATION ${GALLERY_ART_DIR})
# Debian keeps the commands of games in /usr/games: the package has the command there instead
# (beside bin/, so the launcher's way to the game is the same), and lintian's notes.
install(PROGRAMS ${GALLERY_PACKAGING}/shooting-gallery DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT command)
install(PROGRAMS ${GALLERY_PACKAGING}/shooting-gallery DESTINATION games
        COMPONENT debian EXCLUDE_FROM_ALL)
install(DIRECTORY ${GALLERY_ICONS}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES packaging/${GALLERY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GALLERY_PACKAGING}/${GALLERY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GALLERY_PACKAGING}/shooting-gallery.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${GALLERY_PACKAGING}/changelog.gz
        DESTINATION ${GALLERY_DOC_DIR})
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME shooting-gallery COMPONENT debian EXCLUDE_FROM_ALL)

# The Debian package (scripts/package): what cmake --install puts under /usr, with the
# libraries it needs found by dpkg-shlibdeps. cpack packs what is built and builds nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME shooting-gallery)
set(CPACK_PACKAGE_VERSION ${GALLERY_VERSION})
set(CPACK_PACKAGE_VENDOR ${GALLERY_VENDOR})
set(CPACK_PACKAGE_CONTACT ${GALLERY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shooting game with monsters in three towns")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Aim the crosshair with the mouse at the monsters that pop up in the windows"
  "or walk across three towns, and shoot them before their guns get you. Spare"
  "the ones that wave a white flag. The best four results stay in a high-score"
  "table in the player's own folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian)
include(CPack)

# Tests of the icon files, the installed game and its package (77: skipped, with the reason).
add_script_tests(install TIMEOUT 300 SKIP_RETURN_CODE 77)
# The games under X run one at a time, as the other real-X tests do; the package is made first.
set_tests_properties(install_installed_game install_package_install PROPERTIES RUN_SERIAL TRUE)
set_tests_properties(install_package PROPERTIES FIXTURES_SETUP debian_package)
set_tests_properties(install_package_install PROPERTIES FIXTURES_REQUIRED debian_package)

