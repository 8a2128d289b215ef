// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frmMain.h"
#include "message_box_catcher.h"

#include <QObject>

#include <memory>

// The window tests' fixture: each test function gets a fresh window in the
// test locale, shown and exposed, with its message boxes caught from the
// start (init); after it the window closes and the locale and the
// application font are set back (cleanup). A suite derives from it and
// adds its own test functions.
class WindowTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<frmMain> window;
    std::unique_ptr<MessageBoxCatcher> boxes;

private slots:
    void init();
    void cleanup();
};
