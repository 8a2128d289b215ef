// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWindow;

// What a window test does through the window system itself, where the
// platform file names one (DTI_TEST_NATIVE_WINDOW: native_window_NAME.cpp)
// and the test runs on it; elsewhere the test does the same through Qt.
namespace nativeWindow {

// Whether the test runs on that window system (not offscreen, say).
bool here();

// Waits until the system has the window in front with the keyboard focus:
// a system that activates a window in steps of its own, after Qt counts it
// active, can lose a key's release to a focus change in between. False
// when it never did.
bool waitUntilInFront(QWindow *window);

// Sends what the title bar's close box sends; false when that failed.
bool closeFromTitleBar(QWindow *window);

// Presses Alt+F4 as the keyboard does, to the window in front, which the
// system turns into the close request; false when that failed.
bool pressAltF4(QWindow *window);

} // namespace nativeWindow
