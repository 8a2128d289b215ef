// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test.h"

#include "open_window.h"

#include <QApplication>
#include <QFont>
#include <QTest>

void WindowTest::init()
{
    QVERIFY(openWindow(window, boxes));
}

void WindowTest::cleanup()
{
    closeWindow(window, boxes);
    QApplication::setFont(QFont());
}
