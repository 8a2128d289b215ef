// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_label.h"

#include "result_label.h"

#include <QLabel>
#include <QStyle>
#include <QTextLayout>

namespace window {

AccessibleLabel::AccessibleLabel(QWidget *widget)
    : AccessibleText(widget, QAccessible::StaticText)
{
}

QLabel *AccessibleLabel::label() const
{
    return static_cast<QLabel *>(widget());
}

ResultLabel *AccessibleLabel::result() const
{
    return qobject_cast<ResultLabel *>(widget());
}

QString AccessibleLabel::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // Empty when the label is: never the caption's text instead.
        return widget()->accessibleName().isEmpty() ? label()->text() : widget()->accessibleName();
    case QAccessible::Value:
        return result() ? label()->text() : QString();
    case QAccessible::Description:
        // Not the tooltip: on a result it repeats the value.
        return widget()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleLabel::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.selectableText = bool(label()->textInteractionFlags() & Qt::TextSelectableByMouse);
    return state;
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleLabel::relations(QAccessible::Relation match) const
{
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Labelled) {
        if (QAccessibleInterface *field = QAccessible::queryAccessibleInterface(label()->buddy()))
            related.append({field, QAccessible::Labelled});
    }
    return related;
}

QString AccessibleLabel::wholeText() const
{
    return label()->text();
}

// A label has no caret of its own: the end of its selection stands for it.
int AccessibleLabel::cursorPosition() const
{
    const std::optional<Span> span = selected();
    return span ? span->end : 0;
}

std::optional<AccessibleText::Span> AccessibleLabel::selected() const
{
    if (!label()->hasSelectedText())
        return std::nullopt;
    const int start = label()->selectionStart();
    return Span{start, start + int(label()->selectedText().size())};
}

void AccessibleLabel::select(int start, int length)
{
    label()->setSelection(start, length);
}

void AccessibleLabel::deselect()
{
    label()->setSelection(0, 0);
}

void AccessibleLabel::setCursorPosition(int position)
{
    label()->setSelection(position, 0);
}

// A result draws its text where ResultLabel::textRect() says, in the font
// and as far as it shows it; a caption has neither frame nor margin nor
// indent, and draws all of its text in its own font in its box. QLabel
// lays its text out in the text's own direction and aligns it by that;
// a shrunk or shortened result is drawn in the label's direction.
AccessibleText::Placed AccessibleLabel::layOut(QTextLayout &layout) const
{
    QFont font = label()->font();
    QString shown = label()->text();
    QRect box = label()->contentsRect();
    Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    if (ResultLabel *r = result()) {
        const ResultLabel::Shown s = r->shown();
        font = s.font;
        shown = s.text;
        box = r->textRect();
        if (!s.asIs)
            direction = label()->layoutDirection();
    }
    layout.setText(shown);
    layout.setFont(font);
    QTextOption option = layout.textOption();
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    const qreal width = line.naturalTextWidth();
    const int height = qRound(line.height());
    const Qt::Alignment align = QStyle::visualAlignment(direction, label()->alignment());
    qreal x = box.left();
    if (align & Qt::AlignRight)
        x = box.left() + box.width() - width;
    else if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    const QRect placed = QStyle::alignedRect(direction, align, QSize(box.width(), height), box);
    return {QPointF(x, placed.top()), height};
}

} // namespace window
