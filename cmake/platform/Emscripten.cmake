# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# WebAssembly in a browser page, built with Debian's emscripten against a
# static Qt (tools/qt/build web); the page and its accessibility mirror
# are in web/. Tested in headless Chromium (tests/web), not by CTest.

# Linking: the .js, the .wasm and the page together at the top of the
# build folder, which any static web server can serve as it is. No
# ASYNCIFY: the window never waits in a nested event loop. Linked at -Oz,
# which makes wasm-opt choose size over speed throughout; no debug info.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
add_link_options(-Oz)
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

# Each served text and the .wasm also pre-compressed, beside it, for a
# server that sends a file's .gz or .br in its place when the browser
# takes it: dti_web_precompress(TARGET OUTPUTS_VAR FILE...), the files in
# the build folder's top, those named TARGET.* linked with TARGET.
function(dti_web_precompress target outputs_var)
  find_program(DTI_GZIP gzip REQUIRED)
  find_program(DTI_BROTLI brotli)
  set(compressed)
  foreach(file IN LISTS ARGN)
    set(outputs ${file}.gz)
    set(commands COMMAND ${DTI_GZIP} -9 -n -k -f ${file})
    if(DTI_BROTLI)
      list(APPEND outputs ${file}.br)
      list(APPEND commands COMMAND ${DTI_BROTLI} -q 11 -k -f ${file})
    endif()
    list(TRANSFORM outputs PREPEND ${PROJECT_BINARY_DIR}/)
    set(depends ${PROJECT_BINARY_DIR}/${file})
    if(file MATCHES "^${target}[.]")
      set(depends ${target})
    endif()
    add_custom_command(OUTPUT ${outputs} ${commands} DEPENDS ${depends}
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
    list(APPEND compressed ${outputs})
  endforeach()
  add_custom_target(${target}-compressed ALL DEPENDS ${compressed})
  set(${outputs_var} ${compressed} PARENT_SCOPE)
endfunction()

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
  dti_web_precompress(${target} compressed ${target}.wasm ${target}.js qtloader.js index.html page.js)
  install(FILES
    ${PROJECT_BINARY_DIR}/${target}.wasm ${PROJECT_BINARY_DIR}/qtloader.js
    ${PROJECT_BINARY_DIR}/index.html ${PROJECT_BINARY_DIR}/page.js
    ${PROJECT_BINARY_DIR}/favicon-16.png ${PROJECT_BINARY_DIR}/favicon-32.png
    ${compressed}
    DESTINATION ${DTI_PROGRAM_DIR})
endfunction()

function(dti_platform_test target)
endfunction()
