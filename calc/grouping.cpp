// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grouping.h"

#include <QStringList>

#include <algorithm>

namespace calc {
namespace {

// How many digits a number needs before the locale groups it, where that
// is more than four and it groups in threes; 0 for any other locale.
int groupsFrom(const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    if (group.size() != 1 || locale.toString(1234.0, 'f', 0).contains(group))
        return 0;
    // Twelve digits make four full groups, which Qt writes right.
    const QStringList groups = locale.toString(123456789012.0, 'f', 0).split(group);
    if (groups.size() != 4
        || !std::all_of(groups.begin(), groups.end(), [](const QString &g) { return g.size() == 3; }))
        return 0;
    double number = 12345;
    for (int digits = 5; digits <= 12; ++digits, number = number * 10 + digits % 10) {
        if (locale.toString(number, 'f', 0).contains(group))
            return digits;
    }
    return 0;
}

// The locale's ten digits, 0 to 9, where each is one UTF-16 unit.
QString digitsOf(const QLocale &locale)
{
    QString digits;
    for (int d = 0; d <= 9; ++d)
        digits += locale.toString(d);
    return digits.size() == 10 ? digits : QString();
}

} // namespace

QString regrouped(const QString &shown, const QLocale &locale)
{
    const QString digits = digitsOf(locale);
    const int from = groupsFrom(locale);
    if (digits.isEmpty() || from == 0)
        return shown;
    const QChar group = locale.groupSeparator().at(0);
    // The first run of digits and the separators between them: the
    // integer part, since the decimal separator ends it.
    qsizetype start = 0;
    while (start < shown.size() && !digits.contains(shown.at(start)))
        ++start;
    qsizetype end = start;
    QString integer;
    while (end < shown.size()) {
        const QChar c = shown.at(end);
        if (digits.contains(c))
            integer += c;
        else if (!(c == group && end + 1 < shown.size() && digits.contains(shown.at(end + 1))))
            break;
        ++end;
    }
    if (integer.size() < from)
        return shown;
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
        integer.insert(at, group);
    return shown.left(start) + integer + shown.mid(end);
}

QString ungrouped(QStringView number, const QLocale &locale)
{
    const QString digits = digitsOf(locale);
    if (digits.isEmpty() || groupsFrom(locale) == 0)
        return {};
    const QChar group = locale.groupSeparator().at(0);
    // Groups up to the first character that is neither a digit nor a
    // separator: one to three digits, then threes, and one separator at least.
    qsizetype end = 0;
    int run = 0;
    int groups = 0;
    while (end < number.size() && (digits.contains(number.at(end)) || number.at(end) == group)) {
        if (number.at(end) == group) {
            if (run == 0 || run > 3 || (groups > 0 && run != 3))
                return {};
            ++groups;
            run = 0;
        } else {
            ++run;
        }
        ++end;
    }
    if (groups == 0 || run != 3)
        return {};
    QString out = number.left(end).toString();
    out.remove(group);
    return out.append(number.mid(end));
}

} // namespace calc
