# The documentation every package carries, and a .deb built by CPack.
#
#   cmake --install <build> --prefix <dir>
#   cpack --config <build>/CPackConfig.cmake    (writes <build>/packages/tsubasami_<version>_<arch>.deb)
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake)

set(tsubasami_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tsubasami)
tsubasami_gzip_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${tsubasami_doc_dir})

# A .deb where Debian's tools are at home, a plain archive elsewhere (Windows).
if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_PACKAGE_NAME tsubasami)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tsubasami developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Rocket height from two ground stations (Japanese interface)")
set(CPACK_PACKAGE_DESCRIPTION
    "Computes the height of a rocket from the distances and angles measured at two observation points, in a small window with a Japanese interface, and for scripts and flight logs with tsubasami-calc.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "The Tsubasami developers <https://github.com/tsubasami/tsubasami/issues>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tsubasami/tsubasami)
# Shared-library dependencies are read from the binaries; the rest are what Qt loads at
# run time: the X11 platform plugin, the Japanese Qt texts, and the window's font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins (>= 6.4)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
