# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The static Qt for WebAssembly, with Debian's emscripten (read by
# tools/qt/build web).

toolchain=cmake/toolchains/emscripten.cmake
target_options=(-DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten)
# The lean set of tools/qt/lean.sh; OpenGL stays: Qt's wasm compositor
# draws through WebGL.
. "$here/tools/qt/lean.sh"
# Qt 6.4's widgets build always compiles its compatibility code for
# QToolBar and QMenuBar (src/widgets/compat/removed_api.cpp), which fails
# without them: they stay, with QMainWindow that they need.
features_off=()
for f in "${lean_off[@]}"; do
  case $f in mainwindow|toolbar|menubar) ;; *) features_off+=("$f") ;; esac
done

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
