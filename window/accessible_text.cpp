// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_text.h"

#include "text_boundaries.h"

#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace window {

// Answers text queries from assistive technology through the hooks that each control supplies for
// its text, caret and selection. Nothing is cached: each query asks the control afresh, so offsets
// hold only until its text changes. Offsets count QString's UTF-16 units in the whole text, except
// in characterRectIn(), where they count in the text as drawn.
void *AccessibleText::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleText::text(int startOffset, int endOffset) const
{
    const QString whole = wholeText();
    const int from = std::clamp(startOffset, 0, int(whole.size()));
    // The lower bound is from, so a reversed range is empty: with five characters, (4, 2) gives 4
    // to 4, and (-3, 99) gives all five.
    const int to = std::clamp(endOffset, from, int(whole.size()));
    return whole.mid(from, to - from);
}

int AccessibleText::characterCount() const
{
    return int(wholeText().size());
}

// Offset -2 stands for the caret.
QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                                         int *end) const
{
    // Only -2 is resolved here; other offsets, -1 included, reach textItem unchanged.
    return textItem(wholeText(), offset == -2 ? cursorPosition() : offset, kind, -1, start, end);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                                     int *end) const
{
    return textItem(wholeText(), offset == -2 ? cursorPosition() : offset, kind, 0, start, end);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                                        int *end) const
{
    return textItem(wholeText(), offset == -2 ? cursorPosition() : offset, kind, 1, start, end);
}

// The text has one look throughout: one run over all of it, so that a
// reader that joins runs gets every character.
QString AccessibleText::attributes(int offset, int *start, int *end) const
{
    const int length = characterCount();
    // -1 stands for the end: with five characters it becomes 5, which the range check accepts
    // because a caret may stand after the last one.
    if (offset == -1 || offset == -2)
        offset = offset == -1 ? length : cursorPosition();
    if (offset < 0 || offset > length) {
        *start = *end = -1;
        return QString();
    }
    *start = 0;
    *end = length;
    return QString();
}

// A control has one selection at most: index 0.
void AccessibleText::selection(int index, int *start, int *end) const
{
    *start = *end = 0;
    // The zeros set above are the answer when nothing is selected or the index is not 0.
    const std::optional<Span> span = selected();
    if (index != 0 || !span)
        return;
    *start = span->start;
    *end = span->end;
}

int AccessibleText::selectionCount() const
{
    return selected() ? 1 : 0;
}

void AccessibleText::addSelection(int start, int end)
{
    setSelection(0, start, end);
}

void AccessibleText::removeSelection(int index)
{
    if (index == 0)
        deselect();
}

void AccessibleText::setSelection(int index, int start, int end)
{
    // select() takes a length, not an end: 2 to 5 becomes start 2, length 3.
    if (index == 0)
        select(start, end - start);
}

// From the character's leading to its trailing edge in its own run,
// whatever the direction around it.
std::optional<QRectF> AccessibleText::characterPlace(const QTextLayout &layout,
                                                     const Placed &placed, int offset)
{
    if (offset < 0 || offset >= layout.text().size() || layout.lineCount() == 0)
        return std::nullopt;
    const QTextLine line = layout.lineAt(0);
    int at = offset;
    const qreal leading = line.cursorToX(&at, QTextLine::Leading);
    at = offset;
    const qreal trailing = line.cursorToX(&at, QTextLine::Trailing);
    return QRectF(placed.origin.x() + std::min(leading, trailing), placed.origin.y(),
                  std::abs(trailing - leading), placed.height);
}

// Out to whole pixels, as Qt fills the character's highlight when it alone
// is selected.
QRect AccessibleText::characterRect(int offset) const
{
    QTextLayout layout;
    const Placed placed = layOut(layout);
    const std::optional<QRectF> place = characterPlace(layout, placed, offset);
    if (!place)
        return QRect();
    QRect rect = place->toAlignedRect();
    rect.moveTopLeft(widget()->mapToGlobal(rect.topLeft()));
    return rect;
}

// The character drawn under the point's pixel, among those in sight.
int AccessibleText::offsetAtPoint(const QPoint &point) const
{
    const QPoint inWidget = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(inWidget))
        return -1;
    QTextLayout layout;
    const Placed placed = layOut(layout);
    const qreal x = inWidget.x() + 0.5;
    for (int i = 0; i < layout.text().size(); ++i) {
        const std::optional<QRectF> place = characterPlace(layout, placed, i);
        if (place->left() <= x && x < place->right())
            return i;
    }
    return -1;
}

} // namespace window
