# `cpack -G DEB` (scripts/package.sh): zemrod_<version>_<arch>.deb of what the install rules lay
# out, its dependencies found from the programs' shared libraries (dpkg-shlibdeps of dpkg-dev).
set(ZEMROD_PACKAGE_MAINTAINER "Zemrod maintainers <maintainers@zemrod.example>"
    CACHE STRING "The Maintainer field of the package: name <address>")

set(CPACK_PACKAGE_NAME zemrod)
set(CPACK_PACKAGE_VENDOR "Zemrod")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the character classes of a role-playing game")
# Lines of at most 80 characters, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Zemrod edits CLASS.DAT, the file in which a tabletop role-playing character\n"
    "generator keeps its character classes: general values, experience table,\n"
    "spells and skills. It copies a class into a new one, edits or removes classes,\n"
    "and writes the file back without losing a byte, through a whole new file that\n"
    "replaces the old one, with a dated backup before the first change of a run.\n"
    "\n"
    "The command-line companion zemrod-classdat checks, dumps as JSON and rebuilds\n"
    "class files.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
    set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZEMROD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform for a Wayland session; without it Qt runs through the X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
