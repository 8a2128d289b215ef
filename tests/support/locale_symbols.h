// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a shown result is written wholly in a locale's own symbols: its
// digits, separators, signs, percent and currency sign, with nothing
// borrowed from another locale (a Latin digit or "%" where the locale has
// its own).

#include <QLocale>
#include <QString>

namespace shown {

// The characters of `text` that are none of the locale's own symbols nor
// the blanks, brackets and direction marks that its formats set around
// them; empty when there are none.
inline QString foreignCharacters(const QString &text, const QLocale &locale)
{
    QString own;
    for (int digit = 0; digit <= 9; ++digit)
        own += locale.toString(digit);
    own += locale.decimalPoint() + locale.groupSeparator() + locale.negativeSign() + locale.positiveSign()
        + locale.percent() + locale.currencySymbol(QLocale::CurrencySymbol)
        + locale.currencySymbol(QLocale::CurrencyIsoCode);
    own += QStringLiteral("()\u200E\u200F\u061C");
    QString foreign;
    for (QChar c : text) {
        if (!c.isSpace() && !own.contains(c) && !foreign.contains(c))
            foreign += c;
    }
    return foreign;
}

// The characters as code points, for a failure message.
inline QString codePoints(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += QStringLiteral("U+%1 ").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return out.trimmed();
}

} // namespace shown
