// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace window {

// Gives the main window, its entries and its labels accessible interfaces
// of their own (see accessibility.cpp for why). Must run before any
// interface of the window's controls is asked for, since Qt keeps the first
// one it makes; frmMain does it as it starts.
void installAccessibility();

} // namespace window
