// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

// The user's regional settings for numbers (the amounts typed, the ratio)
// and for money (the total debt).
struct RegionalSettings {
    QLocale numbers;
    QLocale money;
};

RegionalSettings regionalSettings();
