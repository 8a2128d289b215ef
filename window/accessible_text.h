// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <optional>

class QTextLayout;

namespace window {

// What the entries and the labels share: the text interface over the whole
// text that the control holds. Its items come from textItem
// (text_boundaries.h), not from Qt's own search, which can hang; its one
// attribute run covers all of the text, since Qt's entries answer with an
// empty run (start = end = offset) and screen readers that build a line
// from the runs then drop its last character. Each kind of control keeps
// its caret and selection in its own way.
class AccessibleText : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    void *interface_cast(QAccessible::InterfaceType type) override;

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                             int *end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                         int *end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int *start,
                            int *end) const override;
    QString attributes(int offset, int *start, int *end) const override;

    void selection(int index, int *start, int *end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;

    // Where each character is drawn, from the control's own text layout.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;

protected:
    struct Span {
        int start;
        int end;
    };

    // The control's whole text and its selection; cursorPosition() says
    // where its caret is.
    virtual QString wholeText() const = 0;
    virtual std::optional<Span> selected() const = 0;
    virtual void select(int start, int length) = 0;
    virtual void deselect() = 0;

    // Where the control's text is drawn: layOut() fills `layout` with the
    // text as shown, in the font and direction it is drawn in, as one line,
    // and says where that line's x = 0 and its top lie in the widget, and
    // how tall it is. The line's own positions (fractional advances,
    // kerning, either direction) then place each character as Qt draws it,
    // at any font resolution or scale.
    struct Placed {
        QPointF origin;
        int height;
    };
    virtual Placed layOut(QTextLayout &layout) const = 0;

private:
    // In the widget's coordinates, as laid out; empty past the text.
    static std::optional<QRectF> characterPlace(const QTextLayout &layout, const Placed &placed,
                                                int offset);
};

} // namespace window
