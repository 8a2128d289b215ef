# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Read by tools/qt/build, which sources this file: it sets here and cache,
# and reads toolchain, target_options, features_off and patches.
# shellcheck disable=SC2034,SC2154
# The static QtCore for WebAssembly, with Debian's emscripten (read by
# tools/qt/build web). The page draws its controls with the browser's own
# elements; from Qt it needs only the calculation's QtCore: the regional
# data and number reading and formatting. No Gui, no Widgets, no fonts.

toolchain=cmake/toolchains/emscripten.cmake
target_options=(-DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten)
# The lean set of tools/qt/lean.sh (its widget and gui entries name
# features that a Qt without Gui never defines), and on top what QtCore
# can drop and the calculation never calls: regular expressions (QVariant's
# conversions would link them, and PCRE2, into every program), item models,
# settings, processes, XML streams, the command line parser, animations,
# translations. A patch lets configure go on without PCRE2 then.
# shellcheck source=tools/qt/lean.sh
. "$here/tools/qt/lean.sh"
features_off=("${lean_off[@]}" gui widgets opengl
  regularexpression itemmodel settings process processenvironment
  commandlineparser xmlstream xmlstreamreader xmlstreamwriter
  easingcurve animation translation)
patches=(core-no-pcre2-without-regularexpression.patch)

# Qt's CMake asks an emsdk folder for emcc and its version: a small one in
# the cache stands for it, pointing at Debian's emscripten (the Makefile
# sets the same environment for the page's own build).
# shellcheck source=tools/lib/desktop.sh
. "$here/tools/lib/desktop.sh"
prepare() {
  local emsdk=$cache/emsdk
  mkdir -p "$emsdk/emscripten"
  echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$emsdk/.emscripten"
  ln -sfn /usr/bin/emcc "$emsdk/emscripten/emcc"
  ln -sfn /usr/share/emscripten/cmake "$emsdk/emscripten/cmake"
  emscripten_environment "$cache"
}
