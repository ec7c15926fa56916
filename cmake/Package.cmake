# The Debian package: `cpack` in the build directory (what `make package`
# runs) writes zandrik_<version>_<arch>.deb there. It holds what the install
# rules put under /usr (the programs then go to /usr/games, see
# Install.cmake); its shared-library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Zandrik developers <zandrik@example.org>")
set(CPACK_PACKAGE_VENDOR "The Zandrik developers")
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZANDRIK_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "four in a row on a 4x4x4 cube, against a friend or the computer")
set(CPACK_PACKAGE_DESCRIPTION [=[
Zandrik is a game of four in a row on a cube of 4x4x4 cells, without
gravity: a stone may go on any of the 64 empty cells, and the first player
to own all four cells of one of the 76 straight lines wins. Each side is a
human or the computer at one of three levels; the computer can explain its
reasoning in a message window, and batch self-play runs the levels against
each other without a display.

The interface is in Japanese, and in English where the desktop's language
is not Japanese. The package also holds zandrik-think, which
prints the computer's reasoning on a given position.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The libraries the programs link come from dpkg-shlibdeps. What it cannot
# see is named here: the Japanese font the windows ask for (IPAPGothic), and
# Qt's own Japanese texts for its dialogs; the interface is Japanese
# throughout, so both are needed, not only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")

# The install rules run with the prefix /usr and DESTDIR pointing into the
# staging tree, so they see the prefix the package installs to and leave the
# desktop caches to dpkg's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's own touches on the staged tree: compressed manual pages and a
# changelog. CPACK_ZANDRIK_* reach that script through CPackConfig.cmake.
set(CPACK_ZANDRIK_RELEASE_DATE ${ZANDRIK_RELEASE_DATE})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianTouches.cmake)

set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")
include(CPack)
