// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Windows: the window tests that run on the windows platform (not those
// offscreen) go through Win32 where Qt would skip what a user's action does.
#include "native_window.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <windows.h>

namespace nativeWindow {

bool here()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

bool waitUntilInFront(QWindow *window)
{
    const HWND hwnd = HWND(window->winId());
    return QTest::qWaitFor([hwnd] { return GetForegroundWindow() == hwnd && GetFocus() == hwnd; });
}

bool closeFromTitleBar(QWindow *window)
{
    return PostMessageW(HWND(window->winId()), WM_SYSCOMMAND, SC_CLOSE, 0);
}

bool pressAltF4(QWindow *)
{
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    return SendInput(4, keys, sizeof(INPUT)) == 4;
}

} // namespace nativeWindow
