# `cmake --build build --target package` makes a Debian package of the program, its tool,
# help, icons and desktop entries, depending on the packages of the libraries it links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trovella-manager)
set(CPACK_PACKAGE_VENDOR "${TROVELLA_MAKER_NAME}")
set(CPACK_PACKAGE_CONTACT "${TROVELLA_AUTHORS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Household inventory with reports, labels and backups")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Trovella Manager keeps the inventory of a household: every possession with its room, "
    "value, photos and papers, printed as reports, label sheets and an insurance inventory.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${TROVELLA_PRODUCT_PAGE}")
# Staged through DESTDIR, so the install leaves the desktop's caches to the package's triggers.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so the linked libraries do not name them: the help's index, the
# desktop's display and the icons drawn from SVG.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6")
include(CPack)
