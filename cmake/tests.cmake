# GoogleTest from Debian's sources, built with the cross compiler; every
# test program runs through Wine as one CTest test (a Wine process start is
# costly, so cases are grouped into few programs).
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The resources the program carries, for test programs that show them.
add_library(orvanta_resources OBJECT assets/orvanta.rc)

# orvanta_test_run(NAME PROGRAM [ARGS args...] [DISPLAY]): one CTest test
# that runs the test program with the arguments (a filter of its cases, for
# cases that need a process of their own).
# DISPLAY: the test shows windows on the shared display, so it runs alone.
function(orvanta_test_run name program)
  cmake_parse_arguments(T "DISPLAY" "" "ARGS" ${ARGN})
  add_test(NAME ${name} COMMAND ${program} ${T_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  if(T_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()

# orvanta_test(NAME SOURCES... [LIBS libs...] [ARGS args...] [DISPLAY] [RESOURCES])
# A test program, run as one CTest test of the same name (with ARGS).
function(orvanta_test name)
  cmake_parse_arguments(T "DISPLAY;RESOURCES" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # GCC 12 reports aggregate tables of test cases as maybe uninitialised.
  target_compile_options(${name} PRIVATE ${ORVANTA_WARNINGS} -Wno-maybe-uninitialized)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  if(T_RESOURCES)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:orvanta_resources>)
  endif()
  if(T_DISPLAY)
    orvanta_test_run(${name} ${name} ARGS ${T_ARGS} DISPLAY)
  else()
    orvanta_test_run(${name} ${name} ARGS ${T_ARGS})
  endif()
endfunction()

# Stand-ins for the system's password services, with a copy of the program
# beside them: tests that start the program from there, or point the DLL
# search there, reach the stand-ins instead of the system's own dialogs.
set(ORVANTA_STANDINS_DIR ${CMAKE_BINARY_DIR}/standins)
add_subdirectory(tests/standins)
add_custom_command(TARGET orvanta POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANTA_STANDINS_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:orvanta> ${ORVANTA_STANDINS_DIR}/orvanta.scr)

file(GLOB unit_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
orvanta_test(unit_tests SOURCES ${unit_sources} LIBS shell viewer forms)

# The texture file's arithmetic runs on sizes that any file can claim. In
# the unit tests it is compiled so that a signed overflow stops the program
# (an illegal instruction, no runtime library) instead of wrapping quietly;
# its objects are linked ahead of the libraries, so they take the place of
# the viewer library's copy. The shipped program is built as before.
add_library(texture_file_checked OBJECT ${CMAKE_SOURCE_DIR}/viewer/texture_file.cpp)
target_include_directories(texture_file_checked PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(texture_file_checked PRIVATE ${ORVANTA_WARNINGS}
  -fsanitize=signed-integer-overflow -fsanitize-undefined-trap-on-error)
target_sources(unit_tests PRIVATE $<TARGET_OBJECTS:texture_file_checked>)

if(EXISTS ${CMAKE_SOURCE_DIR}/tests/integration/CMakeLists.txt)
  add_subdirectory(tests/integration)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
  add_subdirectory(tests/e2e)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
  add_subdirectory(bench)
endif()

# Runs on the build machine, not under Wine: the minimum CMake version that
# CMakeLists.txt declares covers what the project's CMake files use.
add_test(NAME cmake_minimum_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBINARY_DIR=${CMAKE_BINARY_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_minimum_version.cmake)

# Runs on the build machine: the scripts' preparation of a Wine prefix
# clears what a killed e2e run left of the saver's load order. It works on
# a scratch copy of the test prefix, beside the tests in the shared one.
add_test(NAME scripts_wine_prefix COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/wine_prefix_test.sh)
set_tests_properties(scripts_wine_prefix PROPERTIES TIMEOUT 120)
