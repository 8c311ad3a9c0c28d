# The layer check on a small tree with a list of edges: it must refuse exactly the includes the
# list forbids (an edge skipped over too), the line that names a folder before its own, an arrow
# that no include uses, the
# folder it does not name and the tests that reach past their folder, and nothing else.
# Run as: cmake -DSOURCE_DIR=<root> -P tests/layers/layer_check_test.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR}/tests/data/layer_check
          -P ${SOURCE_DIR}/cmake/check_layers.cmake
  RESULT_VARIABLE status ERROR_VARIABLE report OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with includes against its list")
endif()
set(expected
    "src/other/peer.h: other may not include 'low/base.h'"
    "src/middle/upward.h: middle may not include 'high/top.h'"
    "src/high/skips.h: high may not include 'low/base.h'"
    "src/high/uses_side.h: high may not include 'side/view.h'"
    "src/layers.txt: loop uses later, which has no line above it"
    "src/layers.txt: idle may include low, which none of its includes does"
    "src/stray/ is not a layer of src/layers.txt"
    "tests/middle/reach_test.h: tests of middle may not include 'high/top.h'"
    "tests/tools/tool_test.h: tests of tools may not include 'low/base.h'")
string(REPLACE "\n" ";" lines "${report}")
set(found)
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^(src|tests)/")
    list(APPEND found "${line}")
  endif()
endforeach()
list(SORT expected)
list(SORT found)
if(NOT found STREQUAL expected)
  list(JOIN expected "\n  " expected_lines)
  list(JOIN found "\n  " found_lines)
  message(FATAL_ERROR "expected:\n  ${expected_lines}\nfound:\n  ${found_lines}")
endif()
message(STATUS "the layer check refuses exactly the planted includes")
