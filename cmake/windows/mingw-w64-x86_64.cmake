# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads,
# which std::thread and Qt need). Used for the static Qt and for Orvalen.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVALEN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVALEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVALEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVALEN_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW tree (and from prefixes added to
# CMAKE_FIND_ROOT_PATH by the caller); programs run during the build are the
# host's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ORVALEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
