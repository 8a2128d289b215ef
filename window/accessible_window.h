// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

namespace window {

// The main window is a window to assistive technology, as its message boxes
// are, so that its title is read when it is entered or asked for: Qt
// exposes a plain QWidget window as a client area ("filler"), not as a
// window ("frame").
class AccessibleWindow : public QAccessibleWidget
{
public:
    explicit AccessibleWindow(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Window)
    {
    }
};

} // namespace window
