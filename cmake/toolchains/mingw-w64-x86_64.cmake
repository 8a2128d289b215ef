# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which Qt's std::thread use needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DTI_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DTI_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DTI_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DTI_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DTI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
