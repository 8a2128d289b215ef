// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One press of Calculate through the real window, offscreen: reading the
// entries, the calculation, the labels and the verdict box, which is
// pressed OK as soon as it is shown.
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

void press(benchmark::State &state, QString income)
{
    frmMain window;
    window.show();
    controlOf<QLineEdit>(&window, QStringLiteral("txtIncome"))->setText(income);
    controlOf<QLineEdit>(&window, QStringLiteral("txtMortAmt"))->setText(QStringLiteral("1,500.50"));
    controlOf<QLineEdit>(&window, QStringLiteral("TxtExpenses"))->setText(QStringLiteral("300"));
    auto *calculate = controlOf<QPushButton>(&window, QStringLiteral("Command1"));
    // Each verdict box is pressed OK as soon as it shows, as the tests do.
    MessageBoxCatcher boxes;
    for (auto _ : state) {
        calculate->click();
        MessageBoxCatcher::settle();
        boxes.shown.clear();
    }
}

BENCHMARK_CAPTURE(press, result, QStringLiteral("5,000.00"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(press, mebibyte_of_digits, QString(1 << 20, u'9'))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
