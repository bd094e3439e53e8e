# The Debian package of an install: `cpack` in the optimised, hardened build that
# scripts/test.sh tests and scripts/package.sh packs. The libraries it needs are found by dpkg-shlibdeps from the
# programs themselves; only what no program links is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambrel)
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D train game on an endless two-lane railway")
set(CPACK_PACKAGE_DESCRIPTION
  "Tambrel is a single-player 3D train game. Tap to switch lanes at the
switch points, pick up passengers, coins, keys and magnets, and keep clear of
obstacles and oncoming trains. Gold buys further trains in the garage.

The package holds the desktop game (tambrel), the game with no window played by
a script (tambrel-sim) and the maker's services for the game on this machine
(tambrel-server, with a systemd user unit that is off until enabled).")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TAMBREL_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn with the DejaVu fonts, opened by path rather than linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
