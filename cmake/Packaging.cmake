# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUINNET_APP_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quinnet #5 developers")
set(CPACK_PACKAGE_CONTACT "The Quinnet #5 developers <${QUINNET_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number puzzle answered by a search for emirps")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "An emirp is a prime whose decimal reversal is a different prime, such as 13 and 31.\n"
    "Quinnet #5 asks for the smallest 3-digit emirp and lists, for a digit count from\n"
    "2 to 9, the emirps of that many digits in ascending order.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUINNET_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin, and the
# fonts the window's layout is measured for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")

include(CPack)
