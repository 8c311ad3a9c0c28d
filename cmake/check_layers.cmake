# The layer check: every include line of src/ that names a folder must name the including
# file's own folder or one its line of src/layers.txt names, every arrow a line names must be
# used by an include, and every folder must have a line.
# The tests are held to the same list: the tests of tests/NAME/ may include what the code of
# src/NAME/ reaches through its uses, the test support, and what a line "tests/NAME: ..." adds;
# a folder of tests/ that mirrors no folder of src/ includes only what its own line names.
# Run as: cmake -DSOURCE_DIR=<root> -P cmake/check_layers.cmake (the tests run it).
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
quentaro_read_layers(${SOURCE_DIR}/src/layers.txt)
set(problems ${QUENTARO_LAYER_LIST_PROBLEMS})

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder} AND NOT folder IN_LIST QUENTARO_LAYERS)
    list(APPEND problems "src/${folder}/ is not a layer of src/layers.txt")
  endif()
endforeach()

# The folders that the include lines of `file` name, as "folder;\"the/include.h\"" pairs.
function(included_folders result file)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(pairs)
  foreach(line IN LISTS includes)
    if(line MATCHES "\"([^/\"]+)/[^\"]*\"")
      set(to ${CMAKE_MATCH_1})
      string(REGEX MATCH "\"[^\"]*\"" included "${line}")
      string(REPLACE "\"" "'" included "${included}")
      list(APPEND pairs "${to}|${included}")
    endif()
  endforeach()
  set(${result} ${pairs} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(source IN LISTS sources)
  # Files directly in src/ stand above every layer.
  if(NOT source MATCHES "^([^/]+)/")
    continue()
  endif()
  set(from ${CMAKE_MATCH_1})
  included_folders(pairs ${SOURCE_DIR}/src/${source})
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 to)
    list(GET pair 1 included)
    quentaro_layer_may_use(allowed ${from} ${to})
    if(NOT allowed)
      list(APPEND problems "src/${source}: ${from} may not include ${included}")
    elseif(NOT from STREQUAL to)
      list(APPEND used_${from} ${to})
    endif()
  endforeach()
endforeach()

# The list is the arrows the code has: an arrow no include uses any more is a line to take out,
# so that the list never allows more than it was read for.
foreach(layer IN LISTS QUENTARO_LAYERS)
  foreach(use IN LISTS QUENTARO_LAYER_${layer}_USES)
    if(IS_DIRECTORY ${SOURCE_DIR}/src/${layer} AND NOT use IN_LIST used_${layer})
      list(APPEND problems
           "src/layers.txt: ${layer} may include ${use}, which none of its includes does")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE tests RELATIVE ${SOURCE_DIR}/tests ${SOURCE_DIR}/tests/*.h
     ${SOURCE_DIR}/tests/*.cpp)
foreach(test IN LISTS tests)
  # The planted tree of the layer check's own test is no test of the program.
  if(NOT test MATCHES "^([^/]+)/")
    continue()
  endif()
  set(from ${CMAKE_MATCH_1})
  if(from STREQUAL "data")
    continue()
  endif()
  set(allowed_folders ${from} ${QUENTARO_TEST_${from}_USES})
  if(from IN_LIST QUENTARO_LAYERS)
    quentaro_layer_reach(reach ${from})
    list(APPEND allowed_folders ${reach} support)
  endif()
  included_folders(pairs ${SOURCE_DIR}/tests/${test})
  foreach(pair IN LISTS pairs)
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 to)
    list(GET pair 1 included)
    if(NOT to IN_LIST allowed_folders)
      list(APPEND problems "tests/${test}: tests of ${from} may not include ${included}")
    endif()
  endforeach()
endforeach()

# docs/ARCHITECTURE.md draws every folder of the list in its levels.
set(architecture ${SOURCE_DIR}/docs/ARCHITECTURE.md)
if(EXISTS ${architecture})
  file(READ ${architecture} text)
  string(REGEX MATCH "```\n +main\\.cpp[^`]*```" drawing "${text}")
  foreach(layer IN LISTS QUENTARO_LAYERS)
    if(NOT drawing MATCHES "[ \n]${layer}[ \n]")
      list(APPEND problems "docs/ARCHITECTURE.md: the drawing of the layers leaves out ${layer}")
    endif()
  endforeach()
endif()

if(problems)
  list(JOIN problems "\n" report)
  message(FATAL_ERROR "includes against the layers of src/layers.txt:\n${report}")
endif()
list(LENGTH sources count)
list(LENGTH tests test_count)
message(STATUS "layer check: ${count} files and ${test_count} tests keep to src/layers.txt")
