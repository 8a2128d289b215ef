// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_entry.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVariant>

namespace window {

// Lets assistive technology read and edit a line edit through Qt's accessible text interfaces. No
// text, caret or selection is stored here: each call asks the widget again, so answers follow what
// the user types. Reads go through wholeText, cursorPosition and selected, while edits rebuild the
// whole string and set it back.
AccessibleEntry::AccessibleEntry(QWidget *widget)
    : AccessibleText(widget, QAccessible::EditableText)
{
}

// The cast is unchecked, so the constructor must be given a QLineEdit; the factory ensures this by
// matching the class name.
QLineEdit *AccessibleEntry::entry() const
{
    return static_cast<QLineEdit *>(widget());
}

void *AccessibleEntry::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void pointer, so it must already point at the editable text base, not
    // at the start of this object.
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return AccessibleText::interface_cast(type);
}

QString AccessibleEntry::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return entry()->text();
    return QAccessibleWidget::text(t); // the name is the caption's text
}

void AccessibleEntry::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value)
        entry()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State AccessibleEntry::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.readOnly = entry()->isReadOnly();
    return state;
}

QString AccessibleEntry::wholeText() const
{
    return entry()->text();
}

int AccessibleEntry::cursorPosition() const
{
    return entry()->cursorPosition();
}

std::optional<AccessibleText::Span> AccessibleEntry::selected() const
{
    if (!entry()->hasSelectedText())
        return std::nullopt;
    // The span's end is exclusive: a selection of 3 characters from 1 gives 1 to 4.
    const int start = entry()->selectionStart();
    return Span{start, start + entry()->selectionLength()};
}

void AccessibleEntry::select(int start, int length)
{
    entry()->setSelection(start, length);
}

void AccessibleEntry::deselect()
{
    entry()->deselect();
}

void AccessibleEntry::setCursorPosition(int position)
{
    entry()->setCursorPosition(position);
}

QRect AccessibleEntry::characterRect(int offset) const
{
    // Measured from the caret, which is where the entry has scrolled to: the
    // caret stands in the middle of its rectangle, which is an even number
    // of pixels wide (QRect::center() would give the pixel left of it).
    const QString whole = wholeText();
    const QFontMetrics metrics(entry()->font());
    const QRect caretRect = entry()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's first character starts, negative once the entry has scrolled far enough.
    // With a caret rectangle at 30, 4 wide, and 14 pixels of text before the caret, it is 30 + 2 -
    // 14 = 18.
    const int x0 = caretRect.left() + caretRect.width() / 2
        - metrics.horizontalAdvance(whole.left(cursorPosition()));
    return characterRectIn(metrics, whole, x0, caretRect.top(), offset);
}

int AccessibleEntry::offsetAtPoint(const QPoint &point) const
{
    return entry()->cursorPositionAt(entry()->mapFromGlobal(point));
}

void AccessibleEntry::scrollToSubstring(int start, int end)
{
    // The end goes first so that the start is what stays in view when both don't fit; the caret is
    // left at start.
    entry()->setCursorPosition(end);
    entry()->setCursorPosition(start);
}

void AccessibleEntry::deleteText(int start, int end)
{
    // The end is exclusive: removing 1 to 3 from "12345" leaves "145". Setting the text also moves
    // the caret to the end.
    entry()->setText(entry()->text().remove(start, end - start));
}

void AccessibleEntry::insertText(int offset, const QString &text)
{
    entry()->setText(entry()->text().insert(offset, text));
}

void AccessibleEntry::replaceText(int start, int end, const QString &text)
{
    entry()->setText(entry()->text().replace(start, end - start, text));
}

} // namespace window
