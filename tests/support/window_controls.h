// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// A control of the window, found by its object name as users' tools find
// it; a test whose window lacks it stops at once rather than crash later.
template <typename T = QWidget>
T *controlOf(const QWidget *window, const QString &name)
{
    T *found = window ? window->findChild<T *>(name) : nullptr;
    if (!found)
        qFatal("no control %s of kind %s", qPrintable(name), T::staticMetaObject.className());
    return found;
}
