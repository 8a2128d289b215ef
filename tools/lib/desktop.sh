# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# What several scripts set up around a program: a virtual X server of their
# own, a window manager on it, a Wine prefix, the environment of Debian's
# emscripten. Sourced, by the scripts and by the Makefile's /bin/sh too,
# so it is plain POSIX sh; each function's own variables start with _.

# start_xvfb DIR [LOG [SCREEN]]: an X server on the first free display;
# -displayfd picks one without racing other scripts for it (its number
# goes to DIR/display). Exports DISPLAY, sets xvfb_pid. Fails, saying so
# with its log, if it has not come up within 10 s.
start_xvfb() {
  _dir=$1 _log=${2:-$1/xvfb.log}
  Xvfb -displayfd 3 -screen 0 "${3:-1280x1024x24}" -nolisten tcp 3>"$_dir/display" >"$_log" 2>&1 &
  # shellcheck disable=SC2034 # for the script that sourced this
  xvfb_pid=$!
  _i=0
  while [ "$_i" -lt 200 ] && [ ! -s "$_dir/display" ]; do
    sleep 0.05
    _i=$((_i + 1))
  done
  if [ ! -s "$_dir/display" ]; then
    echo "Xvfb did not start within 10 s" >&2
    [ ! -f "$_log" ] || cat "$_log" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$_dir/display")
  export DISPLAY
}

# wait_for_wm PID: until the window manager PID manages the screen on
# DISPLAY (the EWMH check window is set on the root), for at most 10 s.
# Status 1 if it ended first, 2 if it is still not managing by then.
wait_for_wm() {
  _i=0
  while [ "$_i" -lt 200 ]; do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
    _i=$((_i + 1))
  done
  return 2
}

# wine_environment PREFIX: Wine in that prefix, without Mono, Gecko or menu
# entries: none is needed, and each would ask.
wine_environment() {
  WINEPREFIX=$1
  WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d"
  export WINEPREFIX WINEDLLOVERRIDES
}

# new_wine_prefix LOG: makes the prefix in WINEPREFIX, with Wine's own
# fonts in it (Windows' are not there for Qt to find); wineboot's output
# to LOG.
new_wine_prefix() {
  mkdir -p "$WINEPREFIX" &&
    wineboot --init >"$1" 2>&1 &&
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" &&
    cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# emscripten_environment QT_CACHE: Debian's emscripten as Qt's CMake asks
# for it, through the small emsdk folder that tools/qt/web.sh makes in the
# cache; its emcc finds its node modules (acorn) only through NODE_PATH
# where the node on PATH is not Debian's own.
emscripten_environment() {
  EMSDK=$1/emsdk
  NODE_PATH=/usr/share/nodejs
  export EMSDK NODE_PATH
}
