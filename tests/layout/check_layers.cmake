# Fails, naming the file and the include, when a source of the tree includes a
# file of a layer above its own.  Run as
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake
#
# The layers, from the bottom: host/ and unicode_text/ (neither includes the
# other), text/, services/, functions/, plugin/.  A folder may include its own
# files and those of the layers below it.  Within functions/, a family
# (functions/<family>/) includes its own files and the headers shared by every
# family at functions/ itself, never another family's.  Beside the plug-in,
# emulator/ includes its own files and unicode_text/; cli/ its own and
# emulator/.  Only quoted includes are read: every one of them names a file of
# the tree from its root.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "check_layers: give -DSOURCE_DIR=<the tree's root>")
endif()

set(allowed_host host)
set(allowed_unicode_text unicode_text)
set(allowed_text text host unicode_text)
set(allowed_services services text host unicode_text)
set(allowed_functions functions services text host unicode_text)
set(allowed_plugin plugin functions services text host unicode_text)
set(allowed_emulator emulator unicode_text)
set(allowed_cli cli emulator)
set(folders host unicode_text text services functions plugin emulator cli)

set(violations)
set(checked 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.c
       ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.inc ${SOURCE_DIR}/${folder}/*.in)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    # The family of a file under functions/<family>/, empty for the shared
    # headers at functions/ itself.
    set(family)
    if(source MATCHES "^functions/([^/]+)/")
      set(family ${CMAKE_MATCH_1})
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      set(included ${CMAKE_MATCH_1})
      string(REGEX REPLACE "/.*" "" top ${included})
      if(NOT included MATCHES "/" OR NOT top IN_LIST allowed_${folder})
        list(JOIN allowed_${folder} "/, " below)
        list(APPEND violations "${source} includes \"${included}\" (${folder}/ includes only ${below}/)")
      elseif(top STREQUAL "functions" AND family AND included MATCHES "^functions/([^/]+)/"
             AND NOT CMAKE_MATCH_1 STREQUAL family)
        list(APPEND violations "${source} includes \"${included}\" (a family includes only its own files and functions/*.h)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "check_layers: no source found under ${SOURCE_DIR}")
endif()
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
message(STATUS "${checked} files, every include within the layers")
