// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One full press of Calculate's logic: three readings, the sum, the ratio,
// both texts and the verdict.
#include "calculation.h"

#include <benchmark/benchmark.h>

namespace {

void evaluate(benchmark::State &state, const char *localeName, calc::EntryTexts entries)
{
    const QLocale locale(QString::fromLatin1(localeName));
    for (auto _ : state) {
        calc::Outcome outcome = calc::calculate(entries, locale);
        benchmark::DoNotOptimize(outcome);
    }
}

BENCHMARK_CAPTURE(evaluate, en_US, "en_US",
                  calc::EntryTexts{QStringLiteral("5,000.00"), QStringLiteral("$1,500.50"),
                                   QStringLiteral("300")});
BENCHMARK_CAPTURE(evaluate, de_DE, "de_DE",
                  calc::EntryTexts{QStringLiteral("5.000,00"), QStringLiteral("1.500,50 \u20AC"),
                                   QStringLiteral("300")});

} // namespace
