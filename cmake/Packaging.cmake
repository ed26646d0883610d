# Installation of the window with its desktop integration, and a .deb built by CPack.
#
#   cmake --install <build> --prefix <dir>
#   cpack --config <build>/CPackConfig.cmake      (in the build tree: tsubasami_<version>_<arch>.deb)
include(GNUInstallDirs)

if(TARGET tsubasami)
  set(tsubasami_app_id org.tsubasami.Tsubasami)
  install(TARGETS tsubasami RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/res/${tsubasami_app_id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/res/${tsubasami_app_id}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/tsubasami-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tsubasami.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/res/icons/tsubasami.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tsubasami)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rocket height from two ground stations (Japanese interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Computes the height of a rocket from the distances and angles measured at two observation points, in a small window with a Japanese interface.")
set(CPACK_PACKAGE_CONTACT "Tsubasami developers <tsubasami@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared-library dependencies are read from the binaries; the rest are what Qt loads at
# run time: the X11 platform plugin, the Japanese Qt texts, and the window's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins (>= 6.4)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
