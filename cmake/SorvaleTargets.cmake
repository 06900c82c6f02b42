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

# sorvale_add_tests(NAME DIR <dir> LABEL <label> LIBS <lib>...)
# One test program from DIR/*.cpp; every GoogleTest case becomes a CTest test labelled LABEL.
function(sorvale_add_tests name)
  if(NOT SORVALE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "DIR;LABEL" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SORVALE_TEST_DATA="${ARG_DIR}/data")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${ARG_LABEL}
    WORKING_DIRECTORY ${ARG_DIR})
endfunction()
