// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_entry.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTextLayout>
#include <QVariant>

namespace window {

namespace {

// Tab, Shift+Tab or a shortcut into an entry selects its text as the entry
// takes the focus, and Qt tells assistive technology of that selection
// before it tells of the focus: Orca said the amount as a selection in
// passing, then again with the entry ("500 selected Monthly Income text.
// 500 selected."). The selection is told once more when Qt is done with
// the focus: Orca passes over a selection event that a later one of the
// same control follows, reads the entry with its selection as it takes the
// focus, and finds the later selection no news. Only a word to assistive
// technology waits; the selection itself is made at once, as always.
class SelectionAfterFocus : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!QAccessible::isActive())
            return false;
        if (event->type() == QEvent::FocusOut)
            deselectUntold(static_cast<QLineEdit *>(watched),
                           static_cast<QFocusEvent *>(event)->reason());
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *entry = static_cast<QLineEdit *>(watched);
        const bool selects = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason;
        if (selects && !entry->text().isEmpty() && !entry->hasSelectedText()) {
            QMetaObject::invokeMethod(
                entry,
                [entry] {
                    if (!entry->hasFocus() || !entry->hasSelectedText())
                        return;
                    const int start = entry->selectionStart();
                    QAccessibleTextSelectionEvent selection(entry, start,
                                                            start + entry->selectionLength());
                    selection.setCursorPosition(entry->cursorPosition());
                    QAccessible::updateAccessibility(&selection);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // The entry drops its selection as the focus leaves it (not for another
    // window or a popup), and Qt tells assistive technology of that while
    // the entry still has the focus: Orca said "Text unselected." with each
    // control that Tab reached from a selected amount, and said it as well
    // when told only after the focus had moved. The selection goes here,
    // untold: the focus moving on is the news, and whatever assistive
    // technology asks of the entry is answered as it now stands.
    static void deselectUntold(QLineEdit *entry, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || !entry->hasSelectedText())
            return;
        const QAccessible::UpdateHandler told = QAccessible::installUpdateHandler(
            [](QAccessibleEvent *) {});
        entry->deselect();
        QAccessible::installUpdateHandler(told);
    }
};

} // namespace

AccessibleEntry::AccessibleEntry(QWidget *widget)
    : AccessibleText(widget, QAccessible::EditableText)
{
    // A child of the entry: it goes with it.
    widget->installEventFilter(new SelectionAfterFocus(widget));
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
    // Qt's name is the caption's text.
    if (t == QAccessible::Name && entryNamedByRelation)
        return widget()->accessibleName();
    return QAccessibleWidget::text(t);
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

// The entry's text laid out as QLineEdit lays it out (control characters
// drawn as blanks, trailing blanks kept, the direction taken from the
// text), and placed from the caret, which is where the entry last scrolled
// to as it drew itself: the caret stands in the middle of its rectangle, at
// the whole pixel nearest its place in the line.
AccessibleText::Placed AccessibleEntry::layOut(QTextLayout &layout) const
{
    QString shown = entry()->displayText();
    for (QChar &c : shown) {
        if ((c.unicode() < 0x20 && c != QChar::Tabulation) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QChar::Space;
    }
    layout.setText(shown);
    layout.setFont(entry()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(entry()->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const QRect caret = entry()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretX = caret.left() + caret.width() / 2;
    return {QPointF(caretX - qRound(line.cursorToX(cursorPosition())), caret.top()),
            qRound(line.height())};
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
