#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The README's two commands, for a machine that may have nothing installed
# yet, make included: installs what the target needs, then makes it.
# Usage: ./make.sh run | test | any other make target
set -e
cd "$(dirname "$0")"
case ${1:-} in
  run) tools/install-deps build ;;
  *) tools/install-deps all ;;
esac
exec make "$@"
