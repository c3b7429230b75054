# SPDX-License-Identifier: GPL-3.0-or-later
# Every target links ravlo_common: one place for the language level, the
# warnings and Qt's safety switches.
add_library(ravlo_common INTERFACE)
# The repository root is the one include root: every include of our own
# headers names its layer ("link/channels.h", "ui/dialogs/map_dialog.h").
target_include_directories(ravlo_common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_features(ravlo_common INTERFACE cxx_std_20)

if(MSVC)
  target_compile_options(ravlo_common INTERFACE /W4 /permissive- $<$<CONFIG:Debug>:/WX>)
else()
  target_compile_options(ravlo_common INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough
    # A new compiler's new warning must never break a release build.
    $<$<CONFIG:Debug>:-Werror>)
endif()

target_compile_definitions(ravlo_common INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)

# LLVM's linker links the hundred-odd test and benchmark programs in a
# fraction of GNU ld's time; the development presets switch it on, a
# package build keeps the distribution's linker.
option(RAVLO_LINK_WITH_LLD "Link the programs with lld (the Debian package lld)" OFF)
if(RAVLO_LINK_WITH_LLD)
  target_link_options(ravlo_common INTERFACE -fuse-ld=lld)
endif()
