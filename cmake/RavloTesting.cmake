# SPDX-License-Identifier: GPL-3.0-or-later
# ravlo_add_test(NAME SOURCES file... LIBRARIES target...)
#
# Builds one Qt Test executable and registers it with CTest so that a plain
# `ctest` runs it headless, with a fixed locale and time zone. The binary still
# runs by hand on a real display. RAVLO_TEST_DATA_DIR names the test's own
# data folder (a `data` folder beside its CMakeLists.txt). Every test class
# derives from WarningFreeTest (tests/support), so that a warning the test
# does not expect fails it; a test program whose class does not is refused
# here, when it is added.
function(ravlo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  ravlo_require_warning_free_test(${ARG_SOURCES})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} ravlo_warning_free_test Qt6::Test
                                        ravlo_common)
  target_compile_definitions(${name} PRIVATE
    RAVLO_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  ravlo_add_test_run(${name} ${name})
endfunction()

# ravlo_add_test_run(NAME EXECUTABLE [VARIABLE=VALUE...])
#
# Registers a run of a test executable under NAME, headless like every test,
# with the extra environment given.
function(ravlo_add_test_run name executable)
  add_test(NAME ${name} COMMAND ${executable})
  ravlo_run_headless(${name} ${ARGN})
endfunction()

# ravlo_run_headless(NAME [VARIABLE=VALUE...])
#
# Gives the registered test NAME what every test runs with: no display, a
# fixed locale and time zone, the extra environment given.
function(ravlo_run_headless name)
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment}")
endfunction()

# ravlo_require_warning_free_test(SOURCES...)
#
# Stops the configuration when a source that holds a Qt Test main has a test
# class not derived from WarningFreeTest, or an init() that does not start
# with the base's.
function(ravlo_require_warning_free_test)
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${source} text)
    if(NOT text MATCHES "QTEST_[A-Z_]*MAIN")
      continue()
    endif()
    if(NOT text MATCHES "public WarningFreeTest")
      message(FATAL_ERROR "${source}: derive the test class from WarningFreeTest "
                          "(tests/support/warning_free_test.h)")
    endif()
    if(text MATCHES "void ([A-Za-z]+::)?init\\(\\)[ \n]*{" AND
       NOT text MATCHES "WarningFreeTest::init\\(\\);")
      message(FATAL_ERROR "${source}: the test class's init() must call WarningFreeTest::init()")
    endif()
  endforeach()
endfunction()
