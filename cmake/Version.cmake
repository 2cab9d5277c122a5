# SPDX-License-Identifier: GPL-3.0-or-later
# One version for --version, the about box, the metainfo, the Debian package
# and the Windows resources and setup program: the about box's own text.
file(STRINGS ${PROJECT_SOURCE_DIR}/dialogs/AboutSettings.h about_lines REGEX "kVersion|kLastEdit")
string(REGEX MATCH "kVersion = QStringLiteral\\(\"([0-9.]+)\"\\)" _ "${about_lines}")
set(ORVALEN_VERSION ${CMAKE_MATCH_1})
string(REGEX MATCH "kLastEdit = QStringLiteral\\(\"([0-9]+)\\.([0-9]+)\\.([0-9]+)\"\\)" _
       "${about_lines}")
set(ORVALEN_RELEASE_DATE ${CMAKE_MATCH_3}-${CMAKE_MATCH_2}-${CMAKE_MATCH_1})
set(ORVALEN_RELEASE_YEAR ${CMAKE_MATCH_3})
if(NOT ORVALEN_VERSION OR NOT CMAKE_MATCH_3)
  message(FATAL_ERROR "No version or date of the last edit in dialogs/AboutSettings.h")
endif()
set(ORVALEN_HOMEPAGE "https://example.org/orvalen")
set(ORVALEN_DEVELOPER "Kelvor")
