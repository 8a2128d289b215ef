# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Read by tools/qt/build, which sources this file: it sets here and cache,
# and reads toolchain, target_options, features_off and patches.
# shellcheck disable=SC2034,SC2154
# The static Qt for 64-bit Windows, with Debian's mingw-w64 (read by
# tools/qt/build windows).

toolchain=cmake/toolchains/mingw-w64-x86_64.cmake
# A static C and C++ runtime too: the .exe needs no DLL beyond Windows' own.
target_options=(-DFEATURE_static_runtime=ON)
# The lean set of tools/qt/lean.sh, and no OpenGL: direct2d stays at its
# default (without it programs fail to link); dynamicgl goes with opengl,
# or the windows plugin does not compile.
# shellcheck source=tools/qt/lean.sh
. "$here/tools/qt/lean.sh"
features_off=("${lean_off[@]}" opengl dynamicgl)
# Without OpenGL, no Direct3D 9 GPU probe at the first window.
patches=(windows-no-gpu-probe-without-opengl.patch)
