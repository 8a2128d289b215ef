# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Linux: the system's shared Qt, the distribution's hardening, a Debian
# package with desktop integration.

# Linking: against the system's Qt, found where the system keeps it, so an
# installed program needs no search path of its own.
set(CMAKE_SKIP_INSTALL_RPATH ON)
set(DTI_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})

# Tests: run natively; the window tests offscreen too, as Qt's own do.
set(DTI_TEST_PLATFORM offscreen)
set(DTI_TEST_NATIVE_PLATFORM offscreen)

# What the tests and benchmarks can do here (CONTRIBUTING: the platform
# file's contract): check the source tree itself (licences, the pages, the
# resource script), start the real program on X and on Wayland and with no
# display at all, talk to it over AT-SPI as Orca does (check-orca), and
# build the benchmarks that run on this machine.
set(DTI_TEST_SOURCES ON)
set(DTI_TEST_X11 ON)
set(DTI_TEST_WAYLAND ON)
set(DTI_TEST_COMMAND_LINE ON)
set(DTI_TEST_ATSPI ON)
# Regional settings split between LC_MONETARY and LC_NUMERIC (Windows reads
# its own settings whole).
set(DTI_TEST_SPLIT_LOCALES ON)
set(DTI_BENCH_NATIVE ON)

# Accessibility: AT-SPI names a field by the caption that labels it (the
# labelled-by relation), as GTK's fields are named, and Orca's flat review
# reads an empty field's own name beside its caption ("Monthly Income
# Monthly Income"): an entry has no name of its own here. Elsewhere it
# carries its caption as its name (Qt's UI Automation has no such relation).
set(DTI_ENTRY_NAMED_BY_RELATION ON)

# Hardening: every flag of the distribution's; glibc's fortify; full RELRO.
set(DTI_HARDENING_FLAGS -fstack-protector-strong -fcf-protection -fstack-clash-protection)
set(DTI_HARDENING_FORTIFY ON)
set(DTI_HARDENING_RELRO ON)

# Packages: the Debian package (packaging/linux), and the tests that check
# it and the hardening of what goes in it.
set(DTI_PACKAGING_DIR linux)
set(DTI_TEST_PACKAGE ON)

# A stripped install also drops the compilers' version notes, as Debian's
# own packages do.
function(dti_platform_program target)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${DTI_PROGRAM_DIR}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endfunction()

function(dti_platform_test target)
endfunction()
