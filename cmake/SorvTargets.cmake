# A library is built from every source file in its folders, so adding a class is adding its two
# files. A library with no source yet is an interface library that still carries its links.
#   sorv_library(name DIRS dir... LINKS target...)
function(sorv_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(_sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB _found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND _sources ${_found})
  endforeach()
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# One GoogleTest binary per library. Every test runs with the loopback-only guard and the
# offscreen platform, and is discovered when ctest runs (a UI binary cannot start at build time).
# Each test process gets its own config and runtime folder (tests/TestEnv.h).
#   sorv_test(name DIRS dir... LINKS target... [MAIN file])
function(sorv_test name)
  cmake_parse_arguments(ARG "" "MAIN" "DIRS;LINKS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN ${CMAKE_SOURCE_DIR}/tests/TestMain.cpp)
  endif()
  set(_sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB _found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND _sources ${_found})
  endforeach()
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources} ${ARG_MAIN})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${name}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SORV_LOOPBACK_ONLY=1")
endfunction()
