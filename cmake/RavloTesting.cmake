# SPDX-License-Identifier: GPL-3.0-or-later
# ravlo_add_test(NAME SOURCES file... LIBRARIES target...)
#
# Builds one Qt Test executable and registers it with CTest so that a plain
# `ctest` runs it headless, with a fixed locale and time zone. The binary still
# runs by hand on a real display. RAVLO_TEST_DATA_DIR names the test's own
# data folder (a `data` folder beside its CMakeLists.txt).
function(ravlo_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test ravlo_common)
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
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "${environment}")
endfunction()
