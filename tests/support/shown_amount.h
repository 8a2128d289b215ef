// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a money text shows, as an amount: properties that compare a money
// text with the amount behind it compare amounts, since a negative amount
// that rounds to zero shows in the negative form, "($0.00)", and reads
// back as a zero whose own text is "$0.00".

#include "amount.h"

#include <QLocale>

#include <cmath>

namespace shown {

// The smallest step the locale's money format shows (0.01 for cents, 1 for
// whole yen), found from what it shows rather than assumed.
inline double moneyStep(const QLocale &locale)
{
    double step = 1;
    for (int digits = 0; digits < 6; ++digits) {
        const auto back = calc::readAmount(locale.toCurrencyString(step / 10), locale);
        if (!back || *back == 0)
            break;
        step /= 10;
    }
    return step;
}

// Whether `back` is `amount` rounded to a whole number of `step`s, with
// room for the binary representation of both. -0 and 0 are one amount.
inline bool isRoundedTo(double back, double amount, double step)
{
    const double slack = std::fabs(amount) * 0x1p-50;
    const double units = back / step;
    return std::fabs(back - amount) <= step / 2 + slack
        && std::fabs(units - std::round(units)) <= 1e-6 + std::fabs(units) * 0x1p-50;
}

// Whether `back`, read from the money text of `amount`, is the amount that
// text shows.
inline bool isShownAmount(double back, double amount, const QLocale &locale)
{
    return isRoundedTo(back, amount, moneyStep(locale));
}

} // namespace shown
