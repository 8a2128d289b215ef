// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace window {

// Gives the main window, its entries and its labels accessible interfaces
// of their own (see accessibility.cpp for why). Must run before any
// interface of the window's controls is asked for, since Qt keeps the first
// one it makes; frmMain does it as it starts.
void installAccessibility();

// The item of the given kind at (which 0), before (-1) or after (1) offset
// in text, with its start and end; "" and -1, -1 when there is none.
// Offset -1 stands for the end of the text.
QString textItem(const QString &text, int offset, QAccessible::TextBoundaryType kind, int which,
                 int *start, int *end);

} // namespace window
