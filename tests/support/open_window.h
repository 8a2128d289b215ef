// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMain.h"
#include "message_box_catcher.h"

#include <QLocale>
#include <QTest>

#include <memory>

// The regional settings every window test starts from, whatever the
// machine's: US English. A test function may change them; they are set
// back when its window closes, so the next one starts from these again.
inline void setTestLocale()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A fresh window for each test function, in the test locale, its message
// boxes caught from the start, shown and exposed as a user first sees it.
// False when it never became exposed.
inline bool openWindow(std::unique_ptr<frmMain> &window, std::unique_ptr<MessageBoxCatcher> &boxes)
{
    setTestLocale();
    boxes = std::make_unique<MessageBoxCatcher>();
    window = std::make_unique<frmMain>();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

// The window goes before the catcher, which may still see its boxes close;
// then the test locale comes back for whatever runs next.
inline void closeWindow(std::unique_ptr<frmMain> &window, std::unique_ptr<MessageBoxCatcher> &boxes)
{
    window.reset();
    boxes.reset();
    setTestLocale();
}
