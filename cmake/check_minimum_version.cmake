# cmake -DSOURCE_DIR=<project> [-DBINARY_DIR=<build>] -P check_minimum_version.cmake
#
# Fails when the project's CMake files use a command or expression that is
# newer than the version CMakeLists.txt declares as its minimum: an older
# CMake would accept the declaration and then stop at, or misread, the
# newer construct.

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR not given")
endif()

file(READ "${SOURCE_DIR}/CMakeLists.txt" top)
if(NOT top MATCHES "cmake_minimum_required\\([ \t\r\n]*VERSION[ \t\r\n]+([0-9]+(\\.[0-9]+)*)")
  message(FATAL_ERROR "CMakeLists.txt declares no minimum version")
endif()
set(declared "${CMAKE_MATCH_1}")

# A construct as it appears in the files, and the version that brought it.
set(features
  "$<LINK_LIBRARY:" 3.24
  "$<LINK_GROUP:" 3.24
  "FILE_SET" 3.23
  "$<LIST:" 3.27
  "block(" 3.25)

# Symbolic links are not followed: a Wine prefix links its drives to the
# whole file system.
cmake_policy(SET CMP0009 NEW)
# The project's own folders; build trees (any folder with a CMake cache)
# and hidden folders hold no file of the project.
file(GLOB files "${SOURCE_DIR}/CMakeLists.txt" "${SOURCE_DIR}/*.cmake")
file(GLOB entries LIST_DIRECTORIES true "${SOURCE_DIR}/*")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}" AND NOT name MATCHES "^\\."
     AND NOT EXISTS "${entry}/CMakeCache.txt" AND NOT entry STREQUAL BINARY_DIR)
    file(GLOB_RECURSE found "${entry}/CMakeLists.txt" "${entry}/*.cmake")
    list(APPEND files ${found})
  endif()
endforeach()

set(needed "")
foreach(file IN LISTS files)
  # This file's own table is not a use.
  if(file STREQUAL CMAKE_CURRENT_LIST_FILE)
    continue()
  endif()
  file(READ "${file}" text)
  set(rest ${features})
  while(rest)
    list(POP_FRONT rest construct version)
    string(FIND "${text}" "${construct}" at)
    if(at GREATER -1 AND version VERSION_GREATER declared)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
      list(APPEND needed "${shown} uses ${construct} (CMake ${version})")
    endif()
  endwhile()
endforeach()

if(needed)
  list(JOIN needed "\n  " shown)
  message(FATAL_ERROR "CMakeLists.txt declares CMake ${declared} as its minimum, but\n  ${shown}")
endif()
message(STATUS "CMake ${declared} covers every construct of the table that the project uses")
