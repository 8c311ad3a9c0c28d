# The Debian package (`make deb`): the install rules under /usr, its dependencies computed by
# dpkg-shlibdeps from the libraries the program links, its version the project's, its
# Maintainer QUENTARO_PACKAGE_MAINTAINER (cmake/install.cmake).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quentaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "seismic refraction models of dipping layers beside picks")
# The lines as the package shows them: dpkg and lintian want them under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen terminal program that computes the time-distance lines of the
direct and head waves of up to four dipping layers for a forward and a reverse
shot, and plots them over arrival-time picks typed in or read from files.
Subcommands convert picks, print travel times and fit models to picks.")
set(CPACK_PACKAGE_CONTACT ${QUENTARO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
