# SPDX-License-Identifier: GPL-3.0-or-later
# ravlo_build_info: the configured header with the version and the way from
# the program's folder to the installed data folder, which keeps an install
# relocatable (any prefix, a package, an unpacked archive).
if(APPLE)
  set(program_dir_in_prefix "ravlo.app/Contents/MacOS")
else()
  set(program_dir_in_prefix "${CMAKE_INSTALL_BINDIR}")
endif()
file(RELATIVE_PATH RAVLO_DATA_FROM_PROGRAM
  "/prefix/${program_dir_in_prefix}" "/prefix/${CMAKE_INSTALL_DATADIR}/ravlo")

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in
  ${PROJECT_BINARY_DIR}/generated/build_info.h @ONLY)
add_library(ravlo_build_info INTERFACE)
target_include_directories(ravlo_build_info INTERFACE ${PROJECT_BINARY_DIR}/generated)
