// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace window {

// The item of the given kind (character, word, sentence, line, paragraph,
// or the whole text) at (which 0), before (-1) or after (1) offset in text,
// with its start and end; "" and -1, -1 when there is none. Offset -1
// stands for the end of the text. Words and the gaps between them are
// items, and a line holds the line feed that ends it.
//
// It takes the place of QAccessibleTextInterface's own textAtOffset and its
// siblings, which in Qt 6.4 (qaccessible.cpp) never return when asked for a
// word or a sentence at the end of the text: they find an item that starts
// there and then loop on QTextBoundaryFinder::toNextBoundary(), which gives
// -1 at the end, for as long as -1 is less than the length.
QString textItem(const QString &text, int offset, QAccessible::TextBoundaryType kind, int which,
                 int *start, int *end);

} // namespace window
