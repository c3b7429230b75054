# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE_DIR=... -DDEST_DIR=... -P CopyIfAbsent.cmake
# Copies each file of SOURCE_DIR into DEST_DIR unless DEST_DIR already has a
# file of that name: a user's own settings are never overwritten.
file(GLOB samples LIST_DIRECTORIES false "${SOURCE_DIR}/*")
foreach(sample IN LISTS samples)
  get_filename_component(name "${sample}" NAME)
  if(NOT EXISTS "${DEST_DIR}/${name}")
    file(COPY "${sample}" DESTINATION "${DEST_DIR}")
  endif()
endforeach()
