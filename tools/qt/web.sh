# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The static Qt for WebAssembly, with Debian's emscripten (read by
# tools/qt/build web).

toolchain=cmake/toolchains/emscripten.cmake
target_options=(-DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten)
# The lean set of tools/qt/lean.sh, but OpenGL stays: Qt's wasm compositor
# draws through WebGL. With it Qt builds QOpenGLWidget, whose precompiled
# header includes every widget header, QFileSystemModel's among them, which
# needs its feature; and the wasm platform's clipboard and drag and drop
# need the MIME types. Those stay too, but not Qt's own copy of the MIME
# database (340 kB in every download), which only file icons would read.
. "$here/tools/qt/lean.sh"
features_off=()
for f in "${lean_off[@]}"; do
  case $f in filesystemmodel|mimetype) ;; *) features_off+=("$f") ;; esac
done

# The wasm platform carries its fonts in the program; the monospace one
# is never used.
patches=(web-no-monospace-font.patch)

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
