# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the page (DIR/index.html) with its files' hashes in their
# addresses, then the service worker (OUT) from its template (IN) with the
# site's files (FILES, relative to DIR), each with the SHA-256 of its
# contents, and a hash of them all, which names its cache. Run at build
# time, after every other file is made.

# The page names its style sheet and scripts with their contents' hash as
# a query (style.css?v=...), so that no browser takes one of another
# build from a cache of its own (Firefox reuses a style sheet that it
# still holds by its address, without asking the service worker). Written
# from HTML_IN, or in place when the page is already in DIR.
if(NOT DEFINED HTML_IN)
  set(HTML_IN ${DIR}/index.html)
endif()
file(READ ${HTML_IN} html)
foreach(file IN LISTS FILES)
  if(file STREQUAL "index.html")
    continue()
  endif()
  file(SHA256 ${DIR}/${file} hash)
  string(SUBSTRING ${hash} 0 16 short)
  string(REPLACE "." "[.]" pattern ${file})
  string(REGEX REPLACE "(rel=\"stylesheet\" href|<script src)=\"${pattern}([?]v=[0-9a-f]+)?\"" "\\1=\"${file}?v=${short}\"" html "${html}")
endforeach()
file(WRITE ${DIR}/index.html "${html}")

set(hashes "")
set(list "")
foreach(file IN LISTS FILES)
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND list "  '${file}': '${hash}',\n")
endforeach()
string(SHA256 site "${hashes}")
string(SUBSTRING ${site} 0 16 DTI_SITE_HASH)
set(DTI_SITE_FILES ${list})
configure_file(${IN} ${OUT} @ONLY)
