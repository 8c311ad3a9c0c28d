# The Debian package (`make deb`): the install rules under /usr, its dependencies computed by
# dpkg-shlibdeps from the libraries the program links, its version the project's.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quentaro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "seismic refraction modelling over dipping layers, compared with arrival-time picks")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen terminal program that computes the time-distance lines of the direct and \
head waves of up to four dipping layers for a forward and a reverse shot, and plots them \
over arrival-time picks typed in or read from pick time files.")
set(QUENTARO_PACKAGE_MAINTAINER "QUENTARO developers"
    CACHE STRING "The Maintainer field of the Debian package: a name and <address>")
set(CPACK_PACKAGE_CONTACT ${QUENTARO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
