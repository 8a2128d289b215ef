// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include "amount.h"
#include "grouping.h"

#include <cmath>
#include <limits>

namespace calc {
namespace {

Message missing(Entry entry)
{
    switch (entry) {
    case Entry::Income:
        return {QStringLiteral("Please enter your monthly income"),
                QStringLiteral("Missing Income"), Entry::Income};
    case Entry::Mortgage:
        return {QStringLiteral("Please enter the mortgage amount"),
                QStringLiteral("Missing Mortgage"), Entry::Mortgage};
    case Entry::Expenses:
        break;
    }
    return {QStringLiteral("Please enter your total monthly expenses"),
            QStringLiteral("Missing Expenses"), Entry::Expenses};
}

QString percentText(double ratio, const QLocale &locale)
{
    return regrouped(locale.toString(ratio * 100.0, 'f', 2), locale) + locale.percent();
}

} // namespace

std::optional<float> toSingle(double sum)
{
    // Doubles from FLT_MAX up to half a unit beyond it still round to
    // FLT_MAX; from there on (ties to even included) they would be infinite.
    constexpr double largest = std::numeric_limits<float>::max();
    const double overflow = largest + std::ldexp(1.0, 103);
    const double magnitude = std::fabs(sum);
    if (!(magnitude < overflow))
        return std::nullopt;
    if (magnitude > largest)
        return static_cast<float>(std::copysign(largest, sum));
    return static_cast<float>(sum);
}

Outcome calculate(const EntryTexts &entries, const QLocale &locale)
{
    return calculate(entries, locale, locale);
}

Outcome calculate(const EntryTexts &entries, const QLocale &locale, const QLocale &money)
{
    const std::optional<double> income = readAmount(entries.income, locale);
    if (!income)
        return missing(Entry::Income);
    const std::optional<double> mortgage = readAmount(entries.mortgage, locale);
    if (!mortgage)
        return missing(Entry::Mortgage);
    const std::optional<double> expenses = readAmount(entries.expenses, locale);
    if (!expenses)
        return missing(Entry::Expenses);

    const std::optional<float> total = toSingle(*mortgage + *expenses);
    if (!total) {
        return Message{QStringLiteral("The total debt is too large to calculate"),
                       QStringLiteral("Invalid Amount"), Entry::Mortgage};
    }
    if (*income == 0) {
        return Message{QStringLiteral("The monthly income must not be zero"),
                       QStringLiteral("Invalid Income"), Entry::Income};
    }
    const double ratio = static_cast<double>(*total) / *income;
    // The percentage must exist too: a ratio near the double limit has none.
    if (!std::isfinite(ratio * 100.0)) {
        return Message{QStringLiteral("The monthly income is too small for this total debt"),
                       QStringLiteral("Invalid Income"), Entry::Income};
    }

    Result result;
    result.totalDebt = *total;
    result.ratio = ratio;
    result.totalText = regrouped(money.toCurrencyString(*total), money);
    result.ratioText = percentText(ratio, locale);
    result.verdict.title = QStringLiteral("Ratio");
    result.verdict.prompt = ratio < ratioGoal
        ? QStringLiteral("Good, your debt to income ratio is below the desired goal")
        : QStringLiteral("Sorry, your debt to income ratio is too high.");
    return result;
}

} // namespace calc
