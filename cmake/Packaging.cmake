# A Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QUINNET_APP_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Quinnet #5 developers")
set(CPACK_PACKAGE_CONTACT "${QUINNET_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number puzzle answered by a search for emirps")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "An emirp is a prime whose decimal reversal is a different prime, such as\n"
    "13 and 31. Quinnet #5 asks for the smallest 3-digit emirp and lists, for a\n"
    "digit count from 2 to 9, the emirps of that many digits in ascending order.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUINNET_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin, the fonts
# the window's layout is measured for, and a proportional face for the system font (with
# the Liberation fonts alone, fontconfig's sans-serif is Liberation Mono). Liberation 2 is
# fonts-liberation from Debian 13 on, fonts-liberation2 before.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation (>= 1:2) | fonts-liberation2, fonts-dejavu-core")
# Debian's desktop runs Wayland; without Qt's Wayland plugin the window falls back to XWayland.
# Qt's translations put the toolkit's menus and buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
