// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A platform whose tests do everything through Qt.
#include "native_window.h"

namespace nativeWindow {

bool here()
{
    return false;
}

bool waitUntilInFront(QWindow *)
{
    return true;
}

bool closeFromTitleBar(QWindow *)
{
    return false;
}

bool pressAltF4(QWindow *)
{
    return false;
}

} // namespace nativeWindow
