# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# WebAssembly in a browser page, built with Debian's emscripten against a
# static Qt (tools/qt/build web); the page and its accessibility mirror
# are in web/. Tested in headless Chromium (tests/web), not by CTest.

# Linking: the .js, the .wasm and the page together at the top of the
# build folder, which any static web server can serve as it is. No
# ASYNCIFY: the window never waits in a nested event loop.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(DTI_PROGRAM_DIR .)

# Tests: the C++ tests need a desktop; the browser test covers the page.
set(DTI_TEST_PLATFORM offscreen)
set(DTI_TEST_NATIVE_PLATFORM offscreen)

# Hardening: none of the flags apply to WebAssembly, which has no
# writable code, return addresses in linear memory, or ELF relocations.
set(DTI_HARDENING_FLAGS)
set(DTI_HARDENING_FORTIFY OFF)
set(DTI_HARDENING_RELRO OFF)

# Packages: a .zip of the site (packaging/web).
set(DTI_PACKAGING_DIR web)
set(DTI_TEST_PACKAGE OFF)

set(DTI_WINDOW_TITLE "Debt-to-Income Ratio")
set(DTI_WEB_DIR ${PROJECT_SOURCE_DIR}/web)

# The page, its script and the icon beside the program; Qt's own sample
# page and logo are left out.
function(dti_platform_program target)
  target_sources(${target} PRIVATE ${DTI_WEB_DIR}/mirror.cpp)
  set(DTI_PROGRAM ${target})
  configure_file(${DTI_WEB_DIR}/index.html ${PROJECT_BINARY_DIR}/index.html @ONLY)
  configure_file(${DTI_WEB_DIR}/page.js ${PROJECT_BINARY_DIR}/page.js @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/app/icons/dti-calculator-16.png ${PROJECT_BINARY_DIR}/favicon-16.png COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/app/icons/dti-calculator-32.png ${PROJECT_BINARY_DIR}/favicon-32.png COPYONLY)
  # Qt writes them at every configure: each build takes them away again.
  add_custom_target(${target}-page-only ALL
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PROJECT_BINARY_DIR}/${target}.html ${PROJECT_BINARY_DIR}/qtlogo.svg
    VERBATIM)
  add_dependencies(${target}-page-only ${target})
  install(FILES
    ${PROJECT_BINARY_DIR}/${target}.wasm ${PROJECT_BINARY_DIR}/qtloader.js
    ${PROJECT_BINARY_DIR}/index.html ${PROJECT_BINARY_DIR}/page.js
    ${PROJECT_BINARY_DIR}/favicon-16.png ${PROJECT_BINARY_DIR}/favicon-32.png
    DESTINATION ${DTI_PROGRAM_DIR})
endfunction()

function(dti_platform_test target)
endfunction()
