# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The distribution's hardening for optimised builds, as far as the platform
# file says it applies (DTI_HARDENING_*): each flag is used when the
# compiler (or linker) takes it, so any toolchain gets what it has.
# Sanitizer and fuzzing builds go without: their instrumentation clashes.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

foreach(flag ${DTI_HARDENING_FLAGS})
  string(MAKE_C_IDENTIFIER "DTI_HAS${flag}" var)
  check_cxx_compiler_flag(${flag} ${var})
  if(${var})
    add_compile_options(${flag})
  endif()
endforeach()
# mingw-w64 links its stack protector runtime only when told at link time.
if(DTI_HAS_fstack_protector_strong)
  add_link_options(-fstack-protector-strong)
endif()

# Fortify needs optimisation, and replaces any level a toolchain sets itself.
if(DTI_HARDENING_FORTIFY)
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()

# Read-only relocations, bound at start.
if(DTI_HARDENING_RELRO)
  check_linker_flag(CXX "LINKER:-z,relro,-z,now" DTI_HAS_RELRO_NOW)
  if(DTI_HAS_RELRO_NOW)
    add_link_options("LINKER:-z,relro,-z,now")
  endif()
endif()
