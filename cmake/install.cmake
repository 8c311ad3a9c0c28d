# What `cmake --install` puts where: the program, its manual page (built from the scdoc source,
# gzipped as Debian wants it), the bash completion, the README, the examples, the copyright and
# the changelog; then the Debian package made of the same.

include(GNUInstallDirs)

install(TARGETS quentaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# `quentaro fit` runs it; nobody else does.
install(TARGETS quentaro-fit RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quentaro)

# The Maintainer field of the package, also the contact of its copyright file and changelog.
set(QUENTARO_PACKAGE_MAINTAINER "QUENTARO developers <quentaro-developers@example.org>"
    CACHE STRING "The Maintainer field of the Debian package: a name and <address>")
if(NOT QUENTARO_PACKAGE_MAINTAINER MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "QUENTARO_PACKAGE_MAINTAINER is '${QUENTARO_PACKAGE_MAINTAINER}'; "
                      "it must be a name and an address: 'Name <user@example.org>'")
endif()

find_program(SCDOC scdoc)
find_program(GZIP gzip REQUIRED)
# -n leaves out the file's name and time, so that the same page gives the same bytes.
function(quentaro_gzip output input)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "'${GZIP}' -9n -c \"$0\" > \"$1\"" ${input} ${output}
                     DEPENDS ${input} VERBATIM)
endfunction()
if(SCDOC)
  configure_file(docs/quentaro.1.scd ${CMAKE_BINARY_DIR}/man/quentaro.1.scd @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/quentaro.1
    COMMAND sh -c "'${SCDOC}' < quentaro.1.scd > quentaro.1"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
    DEPENDS ${CMAKE_BINARY_DIR}/man/quentaro.1.scd
    VERBATIM)
  quentaro_gzip(${CMAKE_BINARY_DIR}/man/quentaro.1.gz ${CMAKE_BINARY_DIR}/man/quentaro.1)
  add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/quentaro.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/man/quentaro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc not found: the manual page is neither built nor installed")
endif()

# The copyright file carries LICENSE itself, indented as the machine-readable format wants it.
file(READ LICENSE license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(QUENTARO_LICENSE_TEXT " ${license_text}")
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
quentaro_gzip(${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_BINARY_DIR}/doc/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.gz)

# Where bash-completion looks, relative to the prefix, so that `--prefix` holds for it too.
set(QUENTARO_COMPLETIONS_DIR share/bash-completion/completions)
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_get_variable(completions_dir bash-completion completionsdir)
  pkg_get_variable(completions_prefix bash-completion prefix)
  if(completions_dir AND completions_prefix AND completions_dir MATCHES "^${completions_prefix}/")
    string(LENGTH "${completions_prefix}/" prefix_length)
    string(SUBSTRING "${completions_dir}" ${prefix_length} -1 QUENTARO_COMPLETIONS_DIR)
  endif()
endif()
install(FILES completions/quentaro.bash DESTINATION ${QUENTARO_COMPLETIONS_DIR}
        RENAME quentaro)

install(FILES README.md ${CMAKE_BINARY_DIR}/doc/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# By name: files a user makes in examples/ by following the README stay out.
install(FILES examples/README.md examples/TWOLAYER.PTF examples/first-session.keys
              examples/first-session-display.png examples/line24.sgt examples/LINE7.sgt
              examples/depth-section.png examples/depth-times.png examples/line45-gather.png
              examples/line45-section.png examples/line45-times.png examples/tomogram.png
              examples/tomogram-times.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)


# The install and the package as a user gets them (tests/install/).
if(QUENTARO_TESTS AND NOT QUENTARO_FUZZ)
  add_test(NAME InstallCheck
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_check.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_VERSION})
  add_test(NAME PackageCheck
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/package_check.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR})
  # Both install from the one build tree.
  set_tests_properties(InstallCheck PackageCheck PROPERTIES RESOURCE_LOCK quentaro_install)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
