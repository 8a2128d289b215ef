# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# WebAssembly for a web page, built with Debian's emscripten against a
# static QtCore (tools/qt/build web). The page's controls are the
# browser's own (web/); of the program only the calculation is built,
# with QtCore for its regional data and number reading. Tested in
# headless browsers (tests/web), through CTest.
set(DTI_QT_COMPONENTS Core)
set(DTI_FRONT_ENDS web)
set(DTI_TEST_DIRS web)

# Hardening: none of the flags apply to WebAssembly, which has no
# writable code, return addresses in linear memory, or ELF relocations.
set(DTI_HARDENING_FLAGS "")
set(DTI_HARDENING_FORTIFY OFF)
set(DTI_HARDENING_RELRO OFF)

# Packages: a .zip of the site (packaging/web).
set(DTI_PACKAGING_DIR web)
set(DTI_TEST_PACKAGE OFF)
