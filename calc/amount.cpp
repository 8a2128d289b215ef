// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "amount.h"

#include "grouping.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace calc {
namespace {

// Marks that steer bidirectional text but carry no meaning; several locales
// put them into their own signs, symbols and money texts.
bool isBidiMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E)
        || (u >= 0x2066 && u <= 0x2069);
}

QString withoutBidiMarks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!isBidiMark(c))
            out.append(c);
    }
    return out;
}

// Takes one sign off the front of s; returns +1, -1, or 0 when there is none.
int takeSign(QStringView &s, const QLocale &locale)
{
    const QString localeMinus = withoutBidiMarks(locale.negativeSign());
    const QString localePlus = withoutBidiMarks(locale.positiveSign());
    const auto take = [&s](QStringView sign) {
        if (sign.isEmpty() || !s.startsWith(sign))
            return false;
        s = s.mid(sign.size());
        return true;
    };
    if (take(localeMinus) || take(u"-") || take(u"\u2212"))
        return -1;
    if (take(localePlus) || take(u"+"))
        return +1;
    return 0;
}

bool startsWithSign(QStringView s, const QLocale &locale)
{
    return takeSign(s, locale) != 0;
}

// The locale's currency symbol and ISO code, longest first so that a symbol
// which begins another is not taken for it.
QStringList currencyMarks(const QLocale &locale)
{
    QStringList marks;
    for (auto format : {QLocale::CurrencySymbol, QLocale::CurrencyIsoCode}) {
        const QString mark = withoutBidiMarks(locale.currencySymbol(format)).trimmed();
        if (!mark.isEmpty() && !marks.contains(mark))
            marks.append(mark);
    }
    std::sort(marks.begin(), marks.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return marks;
}

bool takeCurrencyPrefix(QStringView &s, const QStringList &marks)
{
    for (const QString &mark : marks) {
        if (s.startsWith(mark)) {
            s = s.mid(mark.size()).trimmed();
            return true;
        }
    }
    return false;
}

bool takeCurrencySuffix(QStringView &s, const QStringList &marks)
{
    for (const QString &mark : marks) {
        if (s.endsWith(mark)) {
            s = s.chopped(mark.size()).trimmed();
            return true;
        }
    }
    return false;
}

// Brings the spellings a user may type into the one that QLocale reads.
QString normalisedNumber(QStringView number, const QLocale &locale)
{
    QString out = number.toString();
    const QString group = locale.groupSeparator();
    if (group.size() == 1 && group.at(0).isSpace()) {
        // Space grouping: people type a plain, a no-break or a narrow space.
        for (QChar &c : out) {
            if (c == u' ' || c == u'\u00A0' || c == u'\u202F')
                c = group.at(0);
        }
    } else if (group == u"\u2019") {
        // Apostrophe grouping: the typewriter apostrophe is what keyboards give.
        out.replace(u'\'', group.at(0));
    }
    // Some locales read only a capital exponent mark.
    out.replace(u'e', u'E');
    return out;
}

} // namespace

std::optional<double> readAmount(QStringView text, const QLocale &locale)
{
    const QString clean = withoutBidiMarks(text);
    QStringView s = QStringView(clean).trimmed();

    bool bracketed = false;
    if (s.size() >= 2 && s.startsWith(u'(') && s.endsWith(u')')) {
        bracketed = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }

    const QStringList marks = currencyMarks(locale);
    int sign = takeSign(s, locale);
    const bool symbolBefore = takeCurrencyPrefix(s, marks);
    if (symbolBefore && sign == 0) {
        sign = takeSign(s, locale);
        s = s.trimmed(); // some money formats write "Ksh- 180.50"
    }
    if (!symbolBefore)
        takeCurrencySuffix(s, marks);

    // One sign at most, and none inside brackets; the number itself follows.
    if (bracketed && sign != 0)
        return std::nullopt;
    if (s.isEmpty() || startsWithSign(s, locale) || s.front().isSpace())
        return std::nullopt;

    bool ok = false;
    const QString number = normalisedNumber(s, locale);
    double magnitude = locale.toDouble(number, &ok);
    if (!ok) {
        if (const QString plain = ungrouped(number, locale); !plain.isNull())
            magnitude = locale.toDouble(plain, &ok);
    }
    // toDouble also reads "inf" and "nan"; neither is an amount.
    if (!ok || !std::isfinite(magnitude))
        return std::nullopt;
    return (sign < 0 || bracketed) ? -magnitude : magnitude;
}

} // namespace calc
