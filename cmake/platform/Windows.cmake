# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# 64-bit Windows, cross-built with mingw-w64 against a static Qt
# (tools/qt/build windows), tested under Wine.

# Linking: one .exe that needs no DLL beyond Windows' own; it sits at the
# top of its own folder.
add_link_options(-static)
set(DTI_PROGRAM_DIR .)

# Tests: under Wine, in a prefix of the build's own (set up by a fixture).
# The window tests use the real windows platform, whose fonts and metrics
# are what users get; the others run offscreen, which is much faster there.
set(DTI_TEST_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run ${PROJECT_BINARY_DIR}/wine)
set(DTI_TEST_TOOLS wine wineserver wineboot)
# Every test of this build is labelled windows too (ctest -L windows).
set(DTI_TEST_LABELS windows)
set(DTI_TEST_FIXTURE wine_prefix)
set(DTI_TEST_PLATFORM offscreen)
set(DTI_TEST_NATIVE_PLATFORM windows)
# Wine keeps the regional settings in the prefix's registry and rewrites
# them for each program's own locale as it starts: a test that needs other
# regional settings must run alone.
set(DTI_TEST_LOCALE_SERIAL ON)
# Real keys (Alt+F4) go to whichever window is in front: a test that sends
# them needs the desktop to itself.
set(DTI_TEST_KEYS_SERIAL ON)
# The programs of one Wine prefix share one foreground window. Until Qt
# has seen its window activated, it asks Win32 which window is in front as
# the focus moves, and another test's window coming in front meanwhile
# puts Qt's focus out of step: a Tab is lost. The tests on the real window
# system take turns.
set(DTI_TEST_NATIVE_TAKE_TURNS ON)
# What the window tests do through Win32 on the windows platform
# (tests/support/native_window_win32.cpp).
set(DTI_TEST_NATIVE_WINDOW win32)
# The program under Wine on an X server of its own; the Wine runner's own
# tests; the .exe's icon, version record, subsystem and imports.
set(DTI_TEST_X11 ON)
set(DTI_TEST_WINE ON)
set(DTI_TEST_WINDOWS_EXE ON)

# Hardening: the stack protector and control-flow protection. Windows
# probes large stack frames itself (___chkstk_ms) and mingw-w64's GCC 12
# fails on its own clash probes in SEH code; fortify checks glibc's calls,
# and RELRO is ELF's.
set(DTI_HARDENING_FLAGS -fstack-protector-strong -fcf-protection)
set(DTI_HARDENING_FORTIFY OFF)
set(DTI_HARDENING_RELRO OFF)

# Packages: the installer and a portable .zip (packaging/windows).
set(DTI_PACKAGING_DIR windows)
set(DTI_TEST_PACKAGE OFF)

# The icon and version record, and a windowed program (no console).
function(dti_platform_program target)
  target_sources(${target} PRIVATE ${DTI_RESOURCE_SCRIPT})
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()

# A static Qt links only the plugins named: tests run offscreen, and read
# PNG without an image plugin.
function(dti_platform_test target)
  qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin EXCLUDE_BY_TYPE imageformats)
endfunction()
