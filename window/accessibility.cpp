// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What assistive technology reads of the window. Qt 6.4's own interfaces
// fall short in four ways, so the window's entries, labels and the window
// itself get interfaces of their own, one file for each fault:
// - asked for a word or a sentence at the end of a text, Qt's text
//   interface never returns (text_boundaries.h); every entry used it;
// - an entry's attribute run is empty, and screen readers that build a
//   line from the runs drop its last character (accessible_text.h);
// - a label with no text is named after its caption, and labels have no
//   text interface (accessible_label.h);
// - a plain QWidget window is not exposed as a window, so its title is not
//   announced (accessible_window.h).
#include "accessibility.h"

#include "accessible_entry.h"
#include "accessible_label.h"
#include "accessible_window.h"

#include <QAccessible>
#include <QWidget>

namespace window {

namespace {

QAccessibleInterface *makeInterface(const QString &className, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("frmMain"))
        return new AccessibleWindow(widget);
    // Only the main window's own controls: message boxes keep Qt's.
    const QWidget *parent = widget->parentWidget();
    if (!parent || !parent->inherits("frmMain"))
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new AccessibleEntry(widget);
    if (className == QLatin1String("QLabel") || className == QLatin1String("ResultLabel"))
        return new AccessibleLabel(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(makeInterface);
}

} // namespace window
