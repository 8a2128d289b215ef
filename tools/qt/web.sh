# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The static Qt for WebAssembly, with Debian's emscripten (read by
# tools/qt/build web).

toolchain=cmake/toolchains/emscripten.cmake
target_options=(-DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten)
# Not the lean set of tools/qt/lean.sh: Qt 6.4's widgets do not compile
# for wasm without much of what it leaves out (removed_api.cpp needs
# QToolBar and QMenuBar, QApplication's event code drag and drop, hence the
# XPM reader, and QCommonStyle its animations), so only the modules and
# system libraries go, as first for Windows. OpenGL stays: Qt's wasm
# compositor draws through WebGL.
features_off=(sql network dbus concurrent xml printsupport vulkan tabletevent
              pkg_config zstd icu glib androiddeployqt qmake
              system_zlib system_png system_jpeg system_freetype system_harfbuzz
              system_pcre2 system_doubleconversion system_libb2 system_sqlite system_textmarkdownreader)

# Qt's CMake asks an emsdk folder for emcc and its version: a small one in
# the cache stands for it, pointing at Debian's emscripten. Debian's emcc
# finds its node modules (acorn) only through NODE_PATH where the node on
# PATH is not Debian's own.
prepare() {
  local emsdk=$cache/emsdk
  mkdir -p "$emsdk/emscripten"
  echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$emsdk/.emscripten"
  ln -sfn /usr/bin/emcc "$emsdk/emscripten/emcc"
  ln -sfn /usr/share/emscripten/cmake "$emsdk/emscripten/cmake"
  export EMSDK=$emsdk NODE_PATH=/usr/share/nodejs
}
