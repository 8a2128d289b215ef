# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The title and the captions of the controls, by the controls' names, are
# said once, in calc/captions.json: the window's header (captions.h) and
# the web page's HTML are made from it at configure time, and a change to
# it configures again.
set(DTI_CAPTIONS_FILE ${PROJECT_SOURCE_DIR}/calc/captions.json)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DTI_CAPTIONS_FILE})
file(READ ${DTI_CAPTIONS_FILE} _dti_captions)
string(JSON _dti_count LENGTH "${_dti_captions}")
set(DTI_CAPTION_NAMES)
math(EXPR _dti_last "${_dti_count} - 1")
foreach(_dti_i RANGE ${_dti_last})
  string(JSON _dti_name MEMBER "${_dti_captions}" ${_dti_i})
  string(JSON DTI_CAPTION_${_dti_name} GET "${_dti_captions}" ${_dti_name})
  list(APPEND DTI_CAPTION_NAMES ${_dti_name})
endforeach()

# configure_file(IN OUT @ONLY) with @CAPTION_name@ as HTML text.
function(dti_configure_html in out)
  foreach(name IN LISTS DTI_CAPTION_NAMES)
    set(text "${DTI_CAPTION_${name}}")
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(CAPTION_${name} "${text}")
  endforeach()
  configure_file(${in} ${out} @ONLY)
endfunction()

# A header of char16_t constants, calc::caption::name, for the C++.
function(dti_write_captions_header out)
  set(body "// Made by cmake/Captions.cmake from calc/captions.json: edit that.\n#pragma once\n\nnamespace calc::caption {\n")
  foreach(name IN LISTS DTI_CAPTION_NAMES)
    set(text "${DTI_CAPTION_${name}}")
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(APPEND body "inline constexpr char16_t ${name}[] = u\"${text}\";\n")
  endforeach()
  string(APPEND body "} // namespace calc::caption\n")
  # Replaced only when it changes, so that nothing rebuilds for nothing.
  file(WRITE ${out}.new "${body}")
  file(COPY_FILE ${out}.new ${out} ONLY_IF_DIFFERENT)
  file(REMOVE ${out}.new)
endfunction()
