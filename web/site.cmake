# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the service worker (OUT) from its template (IN) with the site's
# files (FILES, relative to DIR), each with the SHA-256 of its contents,
# and a hash of them all, which names its cache. Run at build time, after
# every file is made.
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
