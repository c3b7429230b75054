# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian changelog of the package from CHANGELOG.md, run as
# cmake -DINPUT=... -DOUTPUT=... -DPACKAGE=... -DMAINTAINER=... -P this file;
# with -DEXPECTED=FILE instead of OUTPUT it only fails when FILE differs.
# Each "## VERSION (YYYY-MM-DD)" heading becomes an entry, each "- " item a
# "  * " line, its continuation lines indented to match.

# The day of the week of a date (Sakamoto's method), as RFC 5322 names it.
function(weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${number} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

function(entry_end text out)
  if(NOT date)
    set(${out} "${text}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" matched "${date}")
  # math() drops the leading zeros that list indexes do not take.
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  weekday(${year} ${month} ${day} name)
  math(EXPR index "${month} - 1")
  list(GET month_names ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${text}\n -- ${MAINTAINER}  ${name}, ${day} ${month_name} ${year} 00:00:00 +0000\n"
    PARENT_SCOPE)
endfunction()

file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(text "")
set(date "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][^ ]*) \\(([0-9-]+)\\)$")
    entry_end("${text}" text)
    if(NOT text STREQUAL "")
      string(APPEND text "\n")
    endif()
    set(date "${CMAKE_MATCH_2}")
    string(APPEND text "${PACKAGE} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
  elseif(date AND line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
  elseif(date AND line MATCHES "^  (.*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
entry_end("${text}" text)
if(text STREQUAL "")
  message(FATAL_ERROR "${INPUT} holds no release")
endif()
if(DEFINED EXPECTED)
  file(READ "${EXPECTED}" expected_text)
  if(NOT expected_text STREQUAL text)
    message(FATAL_ERROR "${EXPECTED} is not what ${INPUT} makes: run this script with "
                        "-DOUTPUT=${EXPECTED} after changing ${INPUT}")
  endif()
else()
  file(WRITE "${OUTPUT}" "${text}")
endif()
