# Helpers that turn a folder tree into a static library and a folder of GoogleTest sources
# into one test program registered with CTest.

# sorvale_add_library(NAME ROOT <dir> [ROOTS <dir>...] [EXCLUDE <subdir>...] [PUBLIC_LIBS <lib>...])
# Compiles every .cpp below ROOT (and below each of ROOTS) except those under tests/ folders and
# the subfolders of ROOT named by EXCLUDE.
function(sorvale_add_library name)
  cmake_parse_arguments(ARG "" "ROOT" "ROOTS;EXCLUDE;PUBLIC_LIBS" ${ARGN})
  set(sources "")
  foreach(root IN LISTS ARG_ROOT ARG_ROOTS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ARG_ROOT}/${sub}/")
  endforeach()
  if(NOT sources)
    # A layer whose code has not arrived yet still gives a library to link against.
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "")
    set(sources "${empty}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS})
endfunction()

option(SORVALE_UNITY_TESTS "Compile the sources of the test programs that allow it several to a unit" ON)
set(SORVALE_UNITY_BATCH_SIZE 8 CACHE STRING "Test sources compiled as one unit (SORVALE_UNITY_TESTS)")

# sorvale_file_namespace_units(<target>)
# With SORVALE_UNITY_TESTS, compiles the target's sources SORVALE_UNITY_BATCH_SIZE to a unit: the
# parsing of GoogleTest's, the library's and the toolkit's headers, most of a test source's cost,
# is then paid once per unit. Only for sources that keep their own code (after their #includes) in
# a namespace named after the file, `namespace <File>_cpp`, so that the helpers of one file never
# meet those of another; a file's macros are #undef'd at its end. A source with a header of its
# name beside it (a fixture, a support file) defines what that header declares where the header
# declares it, and is compiled on its own.
function(sorvale_file_namespace_units target)
  if(NOT SORVALE_UNITY_TESTS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SORVALE_UNITY_BATCH_SIZE})
  # Included by a unit, a source counts as a header to GCC, which then warns of each test class
  # whose fixture lies in an anonymous namespace, as if the class could be defined in several units.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  get_target_property(sources ${target} SOURCES)
  set(alone "")
  set(joined "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    get_filename_component(dir "${path}" DIRECTORY)
    get_filename_component(stem "${path}" NAME_WE)
    if(EXISTS "${dir}/${stem}.h")
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      list(APPEND alone "${source}")
    else()
      list(APPEND joined "${source}")
    endif()
  endforeach()
  # GoogleTest runs the cases in the order the program's objects were linked, and CMake links
  # the units last made first. The batches are handed to it in reverse (the short one last), so
  # that the cases run in the order of the sources, as in a build without units.
  list(LENGTH joined count)
  math(EXPR start "${count} % ${SORVALE_UNITY_BATCH_SIZE}")
  if(start EQUAL 0)
    set(start ${SORVALE_UNITY_BATCH_SIZE})
  endif()
  list(SUBLIST joined 0 ${start} ordered)
  while(start LESS count)
    list(SUBLIST joined ${start} ${SORVALE_UNITY_BATCH_SIZE} batch)
    list(PREPEND ordered ${batch})
    math(EXPR start "${start} + ${SORVALE_UNITY_BATCH_SIZE}")
  endwhile()
  set_property(TARGET ${target} PROPERTY SOURCES ${ordered} ${alone})
endfunction()

# sorvale_add_tests(NAME DIR <dir> LABEL <label> [RECURSE] [FILE_NAMESPACES] [DATA <dir>] [SHARDS <n>] LIBS <lib>...)
# One test program from DIR/*.cpp (with RECURSE, from every .cpp below DIR, whose subfolders
# mirror the code's; headers in DIR serve them all), registered with CTest as one test labelled LABEL (GoogleTest
# runs its cases in one process and names every failure in the output). DATA (default DIR/data)
# is the fixture folder the tests reach through SORVALE_TEST_DATA. FILE_NAMESPACES: every source
# keeps its code in a namespace named after the file (sorvale_file_namespace_units). SHARDS: see below.
function(sorvale_add_tests name)
  if(NOT SORVALE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "RECURSE;FILE_NAMESPACES" "DIR;LABEL;DATA;SHARDS" "LIBS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  endif()
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_DATA)
    set(ARG_DATA "${ARG_DIR}/data")
  endif()
  add_executable(${name} ${sources})
  if(ARG_FILE_NAMESPACES)
    sorvale_file_namespace_units(${name})
  endif()
  # GoogleTest's headers are read once for the program, not once for each source.
  if(SORVALE_PRECOMPILE_HEADERS)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${ARG_DIR})
  target_compile_definitions(${name} PRIVATE SORVALE_TEST_DATA="${ARG_DATA}")
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${ARG_DIR})
    set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL})
    return()
  endif()
  # A long program runs as SHARDS CTest entries, each a process running every SHARDS-th case
  # (GoogleTest's sharding), so that its cases share the processors with the other tests.
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}_shard${index} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${ARG_DIR})
    set_tests_properties(${name}_shard${index} PROPERTIES LABELS ${ARG_LABEL}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# Window tests (label ui). Each is a function `int <File>(int argc, char** argv)` in <File>.cpp
# (what would be a program's main: 0 passed, 77 skipped, else failed), a case of one GoogleTest
# program per area that is linked once (platform/ui/tests/wx/WindowTestMain.h); CTest runs every
# test in a process of its own on an X display of its own (scripts/with-display).
#
# sorvale_window_test(PROGRAM <program> NAME <test> SOURCE <File>.cpp [WM] [WEB_VIEW] [DPI <n>] [TIMEOUT <s>]
#                     [ARGS <arg>...])
# Adds the file's case to the program (one file may serve several tests) and the CTest entry NAME:
# the program with --gtest_filter=Window.<File> and ARGS, under a window manager with WM, on a
# screen of n pixels an inch with DPI (96 otherwise); 77 counts as skipped; TIMEOUT 120 s unless
# given. WEB_VIEW: the case opens the preview's web view (see below).
function(sorvale_window_test)
  cmake_parse_arguments(ARG "WM;WEB_VIEW" "PROGRAM;NAME;SOURCE;TIMEOUT;DPI" "ARGS" ${ARGN})
  get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
  get_filename_component(case "${ARG_SOURCE}" NAME_WE)
  set_property(GLOBAL APPEND PROPERTY SORVALE_WINDOW_SOURCES_${ARG_PROGRAM} "${source}")
  set_property(GLOBAL APPEND PROPERTY SORVALE_WINDOW_CASES_${ARG_PROGRAM} "${case}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(wm "")
  if(ARG_WM)
    set(wm --wm)
  endif()
  set(dpi "")
  if(ARG_DPI)
    set(dpi --dpi ${ARG_DPI})
  endif()
  add_test(NAME ${ARG_NAME}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-display ${wm} ${dpi} $<TARGET_FILE:${ARG_PROGRAM}>
            --gtest_filter=Window.${case} ${ARG_ARGS})
  set_tests_properties(${ARG_NAME} PROPERTIES LABELS ui SKIP_RETURN_CODE 77 TIMEOUT ${ARG_TIMEOUT})
  # The web engine, loaded with the preview, leaves threads of its own running at exit (its
  # file-system work queue among them). The leak check at exit scans each thread's dynamic
  # thread-local blocks and guesses a block's size from a header that this C library no longer
  # writes before it: for that queue's block it read a range of some 32 GB, and the check's
  # tracer died scanning it. In a sanitizer build these cases leave dynamic thread-local blocks
  # unscanned (the leak check itself still runs); every other test scans them.
  if(ARG_WEB_VIEW AND SORVALE_SANITIZE)
    set_property(TEST ${ARG_NAME} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=intercept_tls_get_addr=0")
  endif()
endfunction()

# sorvale_window_program(<program> [FILE_NAMESPACES] [SOURCES <shared source>...] LIBS <lib>...)
# The program of every case its sorvale_window_test calls added (call it after them), with the
# sources they share. FILE_NAMESPACES: each case's source keeps its code, the test function too,
# in a namespace named after the file (<File>_cpp::<File>; sorvale_file_namespace_units).
function(sorvale_window_program program)
  cmake_parse_arguments(ARG "FILE_NAMESPACES" "" "SOURCES;LIBS" ${ARGN})
  get_property(sources GLOBAL PROPERTY SORVALE_WINDOW_SOURCES_${program})
  get_property(cases GLOBAL PROPERTY SORVALE_WINDOW_CASES_${program})
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES cases)
  set(content "// Made by the build: one case per window test.\n#include \"platform/ui/tests/wx/WindowTestMain.h\"\n\n")
  foreach(case IN LISTS cases)
    if(ARG_FILE_NAMESPACES)
      string(APPEND content "SORVALE_WINDOW_CASE_IN(${case}_cpp, ${case})\n")
    else()
      string(APPEND content "SORVALE_WINDOW_CASE(${case})\n")
    endif()
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${program}_cases.cpp)
  file(CONFIGURE OUTPUT ${generated} CONTENT "${content}")
  add_executable(${program} ${sources} ${ARG_SOURCES} ${generated}
    ${PROJECT_SOURCE_DIR}/platform/ui/tests/wx/WindowTestMain.cpp)
  target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${program} PRIVATE ${ARG_LIBS} GTest::gtest)
  sorvale_precompile_toolkit_headers(${program})
  if(ARG_FILE_NAMESPACES)
    sorvale_file_namespace_units(${program})
  endif()
endfunction()

# sorvale_precompile_toolkit_headers(<target>)
# The toolkit's headers (wx/wx.h) precompiled for a target whose sources include them (with
# SORVALE_PRECOMPILE_HEADERS). Our types (platform/WinTypes.h) come first, as in every source
# that includes both: the toolkit's C headers define TRUE and FALSE, which our types declare.
function(sorvale_precompile_toolkit_headers target)
  if(SORVALE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/platform/WinTypes.h" <wx/wx.h>)
  endif()
endfunction()
