# Checks a layered folder's #include lines against its layer table.
#   cmake -DTABLE=src/core/Layers.cmake -DCORE=src/core -P check_layers.cmake
#   cmake -DTABLE=src/ui/Layers.cmake -DCORE=src/ui -DVARIABLE=TUTOR_UI_LAYERS -DPREFIX=ui/ -DQT=ON -P check_layers.cmake
# VARIABLE names the table (TUTOR_CORE_LAYERS unless given); PREFIX is how the folder's own
# includes begin (the core's: nothing; the screens': "ui/"), and includes without it are not the
# table's business there (the screens stand on the whole core); QT=ON lets the files include Qt;
# WHAT is how the messages name the folder ("the core" unless given).
# Fails, listing every fault, when:
#   - a row of the table names a layer that is not above it (a circle, or a dependency upward);
#   - a folder is not in the table;
#   - a file includes "<PREFIX><folder>/..." from a layer its own layer does not stand on
#     (directly or through the layers below), or from a folder that is not a layer of it
#     (for the core: the Qt screens);
#   - a file of the core includes Qt.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED TABLE OR NOT DEFINED CORE)
  message(FATAL_ERROR "usage: cmake -DTABLE=<Layers.cmake> -DCORE=<src/core> -P check_layers.cmake")
endif()
get_filename_component(CORE "${CORE}" ABSOLUTE)
if(NOT DEFINED VARIABLE)
  set(VARIABLE TUTOR_CORE_LAYERS)
endif()
if(NOT DEFINED PREFIX)
  set(PREFIX "")
endif()
if(NOT DEFINED WHAT)
  set(WHAT "the core") # how the messages name the layered folder
endif()
include(${TABLE})

set(faults "")
set(layers "")
foreach(row IN LISTS ${VARIABLE})
  string(REGEX REPLACE "[ \t]+" ";" row "${row}")
  list(POP_FRONT row folder)
  if(folder IN_LIST layers)
    list(APPEND faults "table: ${folder} has two rows")
  endif()
  set(reach ${folder})
  foreach(below IN LISTS row)
    if(NOT below IN_LIST layers)
      list(APPEND faults "table: ${folder} stands on ${below}, which is not a row above it")
    else()
      list(APPEND reach ${below} ${reach_${below}})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(reach_${folder} ${reach})
  list(APPEND layers ${folder})
endforeach()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CORE} ${CORE}/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${CORE}/${entry} AND NOT entry IN_LIST layers)
    list(APPEND faults "${entry}/: a folder of ${WHAT} that is not in the layer table")
  endif()
endforeach()

set(checked 0)
foreach(folder IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE ${CORE} ${CORE}/${folder}/*.h ${CORE}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${CORE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" target "${line}")
      if(NOT QT AND line MATCHES "<Q[A-Za-z]*[>/]")
        list(APPEND faults "${file}: includes <${target}>: Qt belongs to the screens, not the core")
      elseif(line MATCHES "\"" AND target MATCHES "^${PREFIX}([^/]+)/")
        set(to ${CMAKE_MATCH_1})
        if(NOT to IN_LIST layers)
          list(APPEND faults "${file}: includes \"${target}\": ${to}/ is not a layer of ${WHAT}")
        elseif(NOT to IN_LIST reach_${folder})
          list(APPEND faults "${file}: includes \"${target}\": ${folder} does not stand on ${to}")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  string(REPLACE ";" "\n  " listed "${faults}")
  message(FATAL_ERROR "${n} layering fault(s):\n  ${listed}")
endif()
list(LENGTH layers n)
message(STATUS "${checked} files in ${n} layers include only downward")
