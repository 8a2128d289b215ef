# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The static Qt for 64-bit Windows, with Debian's mingw-w64 (read by
# tools/qt/build windows).

toolchain=cmake/toolchains/mingw-w64-x86_64.cmake
# A static C and C++ runtime too: the .exe needs no DLL beyond Windows' own.
target_options=(-DFEATURE_static_runtime=ON)
# Only what the program and its tests use. direct2d stays at its default:
# without it programs fail to link; dynamicgl goes with opengl, or the
# windows plugin does not compile.
features_off=(sql network dbus concurrent xml printsupport opengl dynamicgl vulkan tabletevent
              pkg_config zstd icu glib androiddeployqt qmake
              system_zlib system_png system_jpeg system_freetype system_harfbuzz
              system_pcre2 system_doubleconversion system_libb2 system_sqlite system_textmarkdownreader)
