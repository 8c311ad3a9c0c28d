# Fails when the program's link command names the solver's layer or Ceres: `quentaro` runs
# `times` and the display, and the fit's solver belongs to quentaro-fit alone.
# cmake -DLINK_COMMAND_FILE=<build>/CMakeFiles/quentaro.dir/link.txt -P check_program_link.cmake
if(NOT EXISTS "${LINK_COMMAND_FILE}")
  message(FATAL_ERROR "no link command at ${LINK_COMMAND_FILE}")
endif()
file(READ "${LINK_COMMAND_FILE}" link_command)
foreach(forbidden IN ITEMS "libquentaro_fit.a" "ceres")
  string(FIND "${link_command}" "${forbidden}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the program links ${forbidden}:\n${link_command}")
  endif()
endforeach()
