// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace calc {

// Locales such as Spanish, Portuguese and Polish leave four-digit numbers
// ungrouped ("1234,5") and group longer ones in threes ("12.345,5"). Qt 6.4
// writes their numbers of seven digits with a first group of four
// ("1234.567,5"), and reads neither "1.234.567,5" nor "1.500,5". These
// mend both ways, and change nothing for locales that group from four
// digits on.

// The text with its number's digits grouped as the locale groups them.
QString regrouped(const QString &shown, const QLocale &locale);

// The number (as QLocale reads it: no sign or currency) without its group
// separators, where they stand in the locale's places; null otherwise.
QString ungrouped(QStringView number, const QLocale &locale);

} // namespace calc
