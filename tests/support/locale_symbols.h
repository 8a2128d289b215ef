// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a shown result is written wholly in a locale's own symbols: its
// digits, separators, signs, percent and currency sign, with nothing
// borrowed from another locale (a Latin digit or "%" where the locale has
// its own).

#include <QList>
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
    own += locale.decimalPoint() + locale.groupSeparator() + locale.negativeSign()
        + locale.positiveSign() + locale.percent() + locale.currencySymbol(QLocale::CurrencySymbol)
        + locale.currencySymbol(QLocale::CurrencyIsoCode);
    own += QStringLiteral("()\u200E\u200F\u061C");
    QString foreign;
    for (QChar c : text) {
        if (!c.isSpace() && !own.contains(c) && !foreign.contains(c))
            foreign += c;
    }
    return foreign;
}

// Whether the first number in `text` has its digit groups as a locale
// writes them: the groups between the first and the last of one size, and
// the first no longer than the next ("12,34,567" and "1.234.567", not
// "1234.567").
inline bool groupedEvenly(const QString &text, const QLocale &locale)
{
    QString digits;
    for (int digit = 0; digit <= 9; ++digit)
        digits += locale.toString(digit);
    const QString group = locale.groupSeparator();
    if (digits.size() != 10 || group.size() != 1)
        return true;
    qsizetype at = 0;
    while (at < text.size() && !digits.contains(text.at(at)))
        ++at;
    QList<int> groups{0};
    for (; at < text.size(); ++at) {
        if (digits.contains(text.at(at)))
            ++groups.last();
        else if (text.at(at) == group.at(0) && at + 1 < text.size() && digits.contains(text.at(at + 1)))
            groups.append(0);
        else
            break;
    }
    for (qsizetype i = 1; i + 1 < groups.size(); ++i) {
        if (groups.at(i) != groups.at(1))
            return false;
    }
    return groups.size() < 2 || groups.first() <= groups.at(1);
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
