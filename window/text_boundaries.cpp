// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_boundaries.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace window {

namespace {

// The offsets at which items of a kind meet, from 0 to the text's length.
QList<int> itemEdges(const QString &text, QAccessible::TextBoundaryType kind)
{
    const int length = int(text.size());
    QList<int> edges{0};
    switch (kind) {
    case QAccessible::NoBoundary:
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        // A line holds the line feed that ends it.
        for (int i = 0; i + 1 < length; ++i) {
            if (text.at(i) == QChar::LineFeed)
                edges.append(i + 1);
        }
        break;
    case QAccessible::CharBoundary:
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary: {
        const auto finderKind = kind == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
            : kind == QAccessible::SentenceBoundary               ? QTextBoundaryFinder::Sentence
                                                                  : QTextBoundaryFinder::Grapheme;
        QTextBoundaryFinder finder(finderKind, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
             at = finder.toNextBoundary()) {
            // Words and the gaps between them are items; a break inside a
            // gap (between two blanks) is none.
            const bool edge = finderKind != QTextBoundaryFinder::Word
                || (finder.boundaryReasons()
                    & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
            if (edge)
                edges.append(int(at));
        }
        break;
    }
    }
    if (length > 0)
        edges.append(length);
    return edges;
}

QString none(int *start, int *end)
{
    *start = *end = -1;
    return QString();
}

} // namespace

QString textItem(const QString &text, int offset, QAccessible::TextBoundaryType kind, int which,
                 int *start, int *end)
{
    const int length = int(text.size());
    if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length)
        return none(start, end);

    const QList<int> edges = itemEdges(text, kind);
    // The item that holds offset: edges[i] <= offset < edges[i + 1]. At the
    // end that is the last item, but for characters an empty one after it,
    // so that the character at the caret at the end is none.
    const int items = int(edges.size()) - 1;
    int i = int(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    if (offset == length && (kind == QAccessible::CharBoundary || length == 0))
        i = items;
    else
        i = std::min(i, items - 1);
    const int wanted = i + which;
    if (wanted == items && which == 0) {
        *start = *end = length;
        return QString();
    }
    if (wanted < 0 || wanted >= items)
        return none(start, end);
    *start = edges.at(wanted);
    *end = edges.at(wanted + 1);
    return text.mid(*start, *end - *start);
}

} // namespace window
