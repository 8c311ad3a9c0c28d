# Reads src/layers.txt, the one list of the program's folders and the folders each may include,
# for the build and for the layer check. A line "name: a b" lets the code of src/name/ include
# from src/a/ and src/b/ (and from its own folder); a line "tests/name: a b" lets the tests of
# tests/name/ include from those folders too. After quentaro_read_layers(FILE):
#   QUENTARO_LAYERS                every folder of src/, in the list's order (lowest first)
#   QUENTARO_LAYER_<name>_USES     the folders its code may include
#   QUENTARO_TEST_FOLDERS          the folders of tests/ that have a line of their own
#   QUENTARO_TEST_<name>_USES      what such a folder's tests may include besides
#   QUENTARO_LAYER_LIST_PROBLEMS   lines that name a folder before its own line, or twice
# and quentaro_layer_may_use(RESULT FROM TO) tells whether code in FROM may include from TO.

function(quentaro_read_layers file)
  file(STRINGS "${file}" lines)
  set(layers)
  set(test_folders)
  set(problems)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^: \t]+):(.*)$")
      list(APPEND problems "src/layers.txt: '${line}' is not 'folder: the folders it uses'")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "[^ \t]+" uses "${CMAKE_MATCH_2}")
    if(name MATCHES "^tests/(.+)$")
      list(APPEND test_folders ${CMAKE_MATCH_1})
      set(QUENTARO_TEST_${CMAKE_MATCH_1}_USES ${uses} PARENT_SCOPE)
      continue()
    endif()
    if(name IN_LIST layers)
      list(APPEND problems "src/layers.txt: ${name} has two lines")
    endif()
    # Each folder uses only folders of the lines above, so that no arrow goes round.
    foreach(use IN LISTS uses)
      if(NOT use IN_LIST layers)
        list(APPEND problems "src/layers.txt: ${name} uses ${use}, which has no line above it")
      endif()
    endforeach()
    list(APPEND layers ${name})
    set(QUENTARO_LAYER_${name}_USES ${uses} PARENT_SCOPE)
  endforeach()
  set(QUENTARO_LAYERS ${layers} PARENT_SCOPE)
  set(QUENTARO_TEST_FOLDERS ${test_folders} PARENT_SCOPE)
  set(QUENTARO_LAYER_LIST_PROBLEMS ${problems} PARENT_SCOPE)
endfunction()

function(quentaro_layer_may_use result from to)
  set(allowed FALSE)
  if(from STREQUAL to)
    set(allowed TRUE)
  elseif(to IN_LIST QUENTARO_LAYER_${from}_USES)
    set(allowed TRUE)
  endif()
  set(${result} ${allowed} PARENT_SCOPE)
endfunction()

# Every folder that the code of `layer` reaches through its uses and theirs.
function(quentaro_layer_reach result layer)
  set(reached)
  set(pending ${QUENTARO_LAYER_${layer}_USES})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reached)
      list(APPEND reached ${next})
      list(APPEND pending ${QUENTARO_LAYER_${next}_USES})
    endif()
  endwhile()
  set(${result} ${reached} PARENT_SCOPE)
endfunction()
