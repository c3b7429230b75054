# SPDX-License-Identifier: GPL-3.0-or-later
# With RAVLO_PRECOMPILED_HEADERS, every target of the tree is compiled with
# the most used headers of the Qt modules it links already parsed: one
# precompiled header for each set of modules, made once and used by every
# target that links that set. The development preset switches it on; the
# Clang build keeps it off, so a source that leans on a header it does not
# include still fails there.
option(RAVLO_PRECOMPILED_HEADERS "Precompile the Qt headers the targets use most" OFF)

set(ravlo_precompiled_Core <QByteArray> <QHash> <QList> <QMap> <QObject> <QPointer> <QString>
  <QStringList> <QVariant> <algorithm> <functional> <memory> <optional> <utility> <vector>)
set(ravlo_precompiled_Network <QHostAddress> <QUdpSocket>)
set(ravlo_precompiled_Gui <QFont> <QFontMetrics>)
set(ravlo_precompiled_Widgets <QDialog> <QLabel> <QLineEdit> <QPushButton> <QWidget>)
set(ravlo_precompiled_Sql <QSqlDatabase> <QSqlQuery>)
# Qt Test's headers are left out: they read QT_TESTCASE_BUILDDIR, which
# differs from one test folder to the next.
set(ravlo_precompiled_modules Core Network Gui Widgets Sql)

# The targets of folder and of every folder below it.
function(ravlo_targets_below folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below IN LISTS folders)
    ravlo_targets_below(${below} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The Qt modules target links, directly or through the libraries it links.
function(ravlo_linked_qt_modules target out)
  set(modules "")
  set(seen "")
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    if(library IN_LIST seen OR NOT TARGET ${library})
      continue()
    endif()
    list(APPEND seen ${library})
    if(library MATCHES "^Qt6::(.*)$" AND CMAKE_MATCH_1 IN_LIST ravlo_precompiled_modules)
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    get_target_property(next ${library} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES modules)
  list(SORT modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

# The target that makes the precompiled header of a set of modules: a
# library of one empty source, linking just those modules and ravlo_common,
# so its compiler flags are those of every target linking the same set.
function(ravlo_precompiled_maker modules out)
  string(REPLACE ";" "_" suffix "${modules}")
  set(maker ravlo_precompiled_${suffix})
  if(NOT TARGET ${maker})
    set(source ${PROJECT_BINARY_DIR}/precompiled/${maker}.cpp)
    file(WRITE ${source} "// The precompiled header's own translation unit.\n")
    add_library(${maker} STATIC ${source})
    set(headers "")
    foreach(module IN LISTS modules)
      target_link_libraries(${maker} PRIVATE Qt6::${module})
      list(APPEND headers ${ravlo_precompiled_${module}})
    endforeach()
    target_link_libraries(${maker} PRIVATE ravlo_common)
    target_precompile_headers(${maker} PRIVATE ${headers})
  endif()
  set(${out} ${maker} PARENT_SCOPE)
endfunction()

function(ravlo_precompile_headers)
  if(NOT RAVLO_PRECOMPILED_HEADERS)
    return()
  endif()
  ravlo_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    ravlo_linked_qt_modules(${target} modules)
    if(NOT "Core" IN_LIST modules)
      continue()
    endif()
    ravlo_precompiled_maker("${modules}" maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
  endforeach()
endfunction()
