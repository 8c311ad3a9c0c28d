# The version of project() as a header, app/version.h, for every target defined after this.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/app/version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
