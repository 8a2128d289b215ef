# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# WebAssembly with Debian's emscripten package: its own toolchain file.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
