#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The README's two commands, for a machine that may have nothing installed
# yet, make included: installs make, then hands on to it; each make target
# installs what else it needs (tools/install-deps).
# Usage: ./make.sh run | test | any other make target
set -e
cd "$(dirname "$0")"
command -v make >/dev/null || tools/install-deps make
exec make "$@"
