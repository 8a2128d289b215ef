# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=sh
# What several scripts set up around a program: a virtual X server of their
# own, a window manager on it, a Wine prefix, the environment of Debian's
# emscripten. Sourced, by the scripts and by the Makefile's /bin/sh too,
# so it is plain POSIX sh; each function's own variables start with _.

# start_xvfb DIR [LOG [SCREEN]]: an X server of the caller's own, ready:
# -displayfd has the server pick a free display itself (its number goes to
# DIR/display), so no other script races for it; the display is taken only
# once the socket a client reaches there is this server's and a client has
# been served. -noreset: otherwise the server resets as its last client
# leaves, and drops a client connecting at that moment (a program's "could
# not open the X display" while wait-window polled). Exports DISPLAY, sets
# xvfb_pid, and unsets WAYLAND_DISPLAY. If the server ends or is not
# ready within DTI_X_WAIT seconds (60), says so as an infrastructure
# fault, with its log, and fails, with no DISPLAY left set.
start_xvfb() {
  _dir=$1 _log=${2:-$1/xvfb.log}
  # Whatever happens, no other server is left to talk to.
  unset DISPLAY WAYLAND_DISPLAY
  # Made here: the server's redirection is made in its own process, which
  # may not have run yet when the file is first read.
  : >"$_dir/display"
  Xvfb -displayfd 3 -screen 0 "${3:-1280x1024x24}" -nolisten tcp -noreset \
    3>"$_dir/display" >"$_log" 2>&1 &
  # shellcheck disable=SC2034 # for the script that sourced this
  xvfb_pid=$!
  await_server Xvfb "$xvfb_pid" "$_log" _xvfb_ready
}
_xvfb_ready() {
  [ "$(wc -l <"$_dir/display")" -ge 1 ] || return 1
  _n=$(head -n1 "$_dir/display")
  if ! x_server_owns "$xvfb_pid" "$_n"; then
    _why="display :$_n, which Xvfb announced, is another server's"
    return 1
  fi
  DISPLAY=:$_n xdpyinfo >/dev/null 2>&1 || return 1
  DISPLAY=:$_n
  export DISPLAY
}

# await_server NAME PID LOG READY: polls READY (a function; on a fault
# that waiting cannot mend it sets _why) until the server NAME, process
# PID, is ready. If it ends first, READY finds a fault, or DTI_X_WAIT
# seconds (60) pass, the server is stopped and the fault said as the
# infrastructure's, with LOG: status 1.
await_server() {
  _end=$(($(date +%s) + ${DTI_X_WAIT:-60}))
  _why=
  while :; do
    if ! kill -0 "$2" 2>/dev/null; then
      _why="$1 ended as it started"
    elif "$4"; then
      return 0
    fi
    [ -n "$_why" ] || [ "$(date +%s)" -lt "$_end" ] || _why="$1 was not ready within ${DTI_X_WAIT:-60} s"
    if [ -n "$_why" ]; then
      kill "$2" 2>/dev/null
      echo "infrastructure fault, not the test's: $_why; its log ($3):" >&2
      [ ! -f "$3" ] || sed 's/^/  /' "$3" >&2
      return 1
    fi
    sleep 0.05
  done
}

# x_server_owns PID N: whether the socket that a client of display :N
# reaches first (the abstract one where Linux has it, else the file in
# /tmp/.X11-unix) is one that process PID listens on.
x_server_owns() {
  _inode=$(awk -v n="$2" '$4 == "00010000" && $NF == "@/tmp/.X11-unix/X" n {print $7; exit}' /proc/net/unix)
  [ -n "$_inode" ] ||
    _inode=$(awk -v n="$2" '$4 == "00010000" && $NF == "/tmp/.X11-unix/X" n {print $7; exit}' /proc/net/unix)
  [ -n "$_inode" ] || return 1
  for _fd in "/proc/$1/fd/"*; do
    [ "$(readlink "$_fd" 2>/dev/null)" != "socket:[$_inode]" ] || return 0
  done
  return 1
}

# start_weston DIR [LOG]: a headless Wayland compositor of the caller's
# own, its socket in DIR (made private), which becomes XDG_RUNTIME_DIR;
# taken once the socket accepts a connection (it exists a moment before
# weston listens on it). Exports WAYLAND_DISPLAY and XDG_RUNTIME_DIR, sets
# weston_pid, unsets DISPLAY; fails as start_xvfb does. The kiosk shell
# starts no helper clients of its own.
start_weston() {
  _dir=$1 _log=${2:-$1/weston.log}
  unset DISPLAY WAYLAND_DISPLAY
  chmod 700 "$_dir"
  XDG_RUNTIME_DIR=$_dir weston --backend=headless-backend.so --socket=wayland-own \
    --idle-time=0 --shell=kiosk-shell.so --no-config >"$_log" 2>&1 &
  # shellcheck disable=SC2034 # for the script that sourced this
  weston_pid=$!
  await_server weston "$weston_pid" "$_log" _weston_ready
}
_weston_ready() {
  [ -S "$_dir/wayland-own" ] && python3 -c 'import socket, sys
socket.socket(socket.AF_UNIX).connect(sys.argv[1])' "$_dir/wayland-own" 2>/dev/null || return 1
  XDG_RUNTIME_DIR=$_dir WAYLAND_DISPLAY=wayland-own
  export XDG_RUNTIME_DIR WAYLAND_DISPLAY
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
