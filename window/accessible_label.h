// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessible_text.h"

class QLabel;
class ResultLabel;

namespace window {

// A caption or a result: static text, named by what it shows. Qt names a
// label with no text after its caption, so that an empty result reads as
// the caption twice, and gives labels no text interface at all.
class AccessibleLabel : public AccessibleText
{
public:
    explicit AccessibleLabel(QWidget *widget);

    using AccessibleText::text;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int, int) override {} // a label shows all it can at once

protected:
    QString wholeText() const override;
    std::optional<Span> selected() const override;
    void select(int start, int length) override;
    void deselect() override;
    Placed layOut(QTextLayout &layout) const override;

private:
    QLabel *label() const;
    ResultLabel *result() const;
};

} // namespace window
