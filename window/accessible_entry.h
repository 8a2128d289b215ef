// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "accessible_text.h"

// Presents a QLineEdit to assistive technology as text that can be read, selected and edited.
// AccessibleText answers the reading queries by calling the protected overrides declared here,
// while the editing calls form a second interface beside it.
class QLineEdit;

namespace window {

// Whether an entry leaves its name to the caption that labels it (the
// platform's assistive technology names it by that relation and would
// read a name of its own beside the caption), or carries the caption's
// text as its name.
#ifdef DTI_ENTRY_NAMED_BY_RELATION
inline constexpr bool entryNamedByRelation = true;
#else
inline constexpr bool entryNamedByRelation = false;
#endif

// An entry: editable text, labelled by its caption (and, unless
// entryNamedByRelation, named by it), valued by its text.
class AccessibleEntry : public AccessibleText, public QAccessibleEditableTextInterface
{
public:
    explicit AccessibleEntry(QWidget *widget);

    // AccessibleText does not hand out the editable interface, which is a separate base subobject,
    // so a request for it needs its own cast here.
    void *interface_cast(QAccessible::InterfaceType type) override;

    using AccessibleText::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    void scrollToSubstring(int start, int end) override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int start, int end, const QString &text) override;

protected:
    QString wholeText() const override;
    std::optional<Span> selected() const override;
    void select(int start, int length) override;
    void deselect() override;
    Placed layOut(QTextLayout &layout) const override;

private:
    QLineEdit *entry() const;
};

} // namespace window
