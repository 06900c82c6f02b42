# What the programs that do not ship cost to build: the test programs, the benchmarks and the
# test helpers (every executable but sorvale, and svgtool, which links its own way) link with lld
# where it is installed, and their own sources carry line tables only (-g1, enough for a
# backtrace with file and line); the test programs' own sources are compiled with -Og. The
# libraries, and with them the program sorvale, keep -O2 and their full debug information; sorvale
# links with the system's linker (lld 14 cannot pack its relocations).

# Every target defined in DIR and the folders below it.
function(sorvale_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    sorvale_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(sorvale_lighten_unshipped_programs)
  find_program(SORVALE_LLD ld.lld)
  sorvale_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE" OR target STREQUAL "sorvale" OR target STREQUAL "svgtool")
      continue()
    endif()
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
    # The test programs' own sources (those that link GoogleTest) are compiled with -Og: their
    # code is mostly the expansion of assertion macros, which -O2 spends about twice the time on
    # (-O0 saves a little more but makes some tests run slower).
    get_target_property(libs ${target} LINK_LIBRARIES)
    if("${libs}" MATCHES "GTest::")
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og>)
    endif()
    if(SORVALE_LLD)
      target_link_options(${target} PRIVATE -fuse-ld=lld)
    endif()
  endforeach()
endfunction()
