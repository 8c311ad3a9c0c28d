# What `cmake --install` puts where: the program, its manual page (built from the scdoc source),
# the bash completion, the README and the examples; then the Debian package made of the same.

include(GNUInstallDirs)

install(TARGETS quentaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# `quentaro fit` runs it; nobody else does.
install(TARGETS quentaro-fit RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quentaro)

find_program(SCDOC scdoc)
if(SCDOC)
  configure_file(docs/quentaro.1.scd ${CMAKE_BINARY_DIR}/man/quentaro.1.scd @ONLY)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/man/quentaro.1
    COMMAND sh -c "'${SCDOC}' < quentaro.1.scd > quentaro.1"
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/man
    DEPENDS ${CMAKE_BINARY_DIR}/man/quentaro.1.scd
    VERBATIM)
  add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/man/quentaro.1)
  install(FILES ${CMAKE_BINARY_DIR}/man/quentaro.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "scdoc not found: the manual page is neither built nor installed")
endif()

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

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)


# The install and the package as a user gets them (tests/install/).
if(NOT QUENTARO_FUZZ)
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
