// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "grouping.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace calc {
namespace {

// What a locale that groups in threes from more than four digits on needs
// mending with: its separator, its zero (Unicode puts the ten digits in a
// row from it) and how many digits a number needs before it is grouped;
// none for any other locale, or where either is more than one UTF-16 unit.
struct Grouping {
    QChar group;
    char16_t zero;
    int from;

    bool isDigit(QChar c) const { return unsigned(c.unicode() - zero) < 10; }
};

std::optional<Grouping> groupingOf(const QLocale &locale)
{
    const QString group = locale.groupSeparator();
    const QString zero = locale.zeroDigit();
    if (group.size() != 1 || zero.size() != 1 || locale.toString(1234.0, 'f', 0).contains(group))
        return std::nullopt;
    // Twelve digits make four full groups, which Qt writes right.
    const QStringList groups = locale.toString(123456789012.0, 'f', 0).split(group);
    if (groups.size() != 4
        || !std::all_of(groups.begin(), groups.end(), [](const QString &g) { return g.size() == 3; }))
        return std::nullopt;
    double number = 12345;
    for (int digits = 5; digits <= 12; ++digits, number = number * 10 + digits % 10) {
        if (locale.toString(number, 'f', 0).contains(group))
            return Grouping{group.at(0), zero.at(0).unicode(), digits};
    }
    return std::nullopt;
}

} // namespace

QString regrouped(const QString &shown, const QLocale &locale)
{
    const std::optional<Grouping> g = groupingOf(locale);
    if (!g)
        return shown;
    // The first run of digits and the separators between them: the
    // integer part, since the decimal separator ends it.
    qsizetype start = 0;
    while (start < shown.size() && !g->isDigit(shown.at(start)))
        ++start;
    qsizetype end = start;
    QString integer;
    while (end < shown.size()) {
        const QChar c = shown.at(end);
        if (g->isDigit(c))
            integer += c;
        else if (!(c == g->group && end + 1 < shown.size() && g->isDigit(shown.at(end + 1))))
            break;
        ++end;
    }
    if (integer.size() < g->from)
        return shown;
    for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
        integer.insert(at, g->group);
    return shown.left(start) + integer + shown.mid(end);
}

QString ungrouped(QStringView number, const QLocale &locale)
{
    const std::optional<Grouping> g = groupingOf(locale);
    if (!g)
        return {};
    // Groups up to the first character that is neither a digit nor a
    // separator: one to three digits, then threes, and one separator at least.
    qsizetype end = 0;
    int run = 0;
    int groups = 0;
    while (end < number.size() && (g->isDigit(number.at(end)) || number.at(end) == g->group)) {
        if (number.at(end) == g->group) {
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
    out.remove(g->group);
    return out.append(number.mid(end));
}

} // namespace calc
