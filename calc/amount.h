// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringView>

#include <optional>

namespace calc {

// Reads an amount typed into an entry box, under the given regional settings.
// One function both decides whether the text is a number and what it is
// worth, so the two can never disagree. Accepts blanks around the text, a
// sign, the locale's grouping and decimal separator, an exponent, the
// locale's currency symbol or ISO code on either side (with the sign on
// either side of the symbol) and the bracketed negative money form. Yields
// nothing for anything else, and for any value that is not a finite double.
std::optional<double> readAmount(QStringView text, const QLocale &locale);

} // namespace calc
