# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Windows: the installer and the portable .zip.
# The licence texts beside the program, the program's and those of the Qt
# built into it; the installer shows them in one text. Of the code that Qt
# bundles, only the parts the program holds (tests/app/check_qt_licences
# tells them from its symbols).
set(licence ${PROJECT_SOURCE_DIR}/LICENSES/GPL-3.0-or-later.txt)
set(qt_licences ${QT6_INSTALL_PREFIX}/licenses)
set(qt_parts blake2 double-conversion easing freetype harfbuzz-ng icc libpng pcre2 rfc6234
  tinycbor zlib)
install(FILES ${licence} DESTINATION licenses)
install(FILES ${qt_licences}/LGPL-3.0-only.txt ${qt_licences}/GPL-3.0-only.txt DESTINATION licenses/qt)
foreach(part IN LISTS qt_parts)
  install(DIRECTORY ${qt_licences}/3rdparty/${part} DESTINATION licenses/qt/3rdparty)
endforeach()
file(READ ${licence} program_text)
file(READ ${qt_licences}/LGPL-3.0-only.txt qt_text)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  "Debt-to-Income Ratio ${PROJECT_VERSION} is free software under the GNU General\n"
  "Public License, version 3 or later (below). It is built with Qt, which is\n"
  "used under the GNU Lesser General Public License, version 3 (further below);\n"
  "the licences of the code built into Qt are in the licenses folder.\n\n"
  "${program_text}\n\n"
  "----------------------------------------------------------------------\n"
  "Qt: GNU Lesser General Public License, version 3\n\n"
  "${qt_text}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Debt-to-Income Ratio")
set(CPACK_NSIS_DISPLAY_NAME "Debt-to-Income Ratio")
set(CPACK_NSIS_PACKAGE_NAME "Debt-to-Income Ratio")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Debt-to-Income Ratio")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/icons/dti-calculator.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/icons/dti-calculator.ico)
set(CPACK_NSIS_CONTACT "${DTI_MAINTAINER}")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The installer's script is the project's own (NSIS.template.in): CPack's
# asks for administrator rights and leaves a registry key behind.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_DTI_PROGRAM ${PROJECT_NAME})
set(CPACK_DTI_VERSION_NUMERIC ${DTI_VERSION_NUMERIC})
set(CPACK_DTI_LEGAL_COPYRIGHT "${DTI_LEGAL_COPYRIGHT}")
# A 64-bit installer for a 64-bit program: it also runs where Windows
# (or Wine) has no 32-bit layer.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
