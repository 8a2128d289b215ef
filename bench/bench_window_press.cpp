// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One press of Calculate through the real window, offscreen: reading the
// entries, the calculation, the labels and the verdict box, which is
// accepted as soon as it is shown.
#include "frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// Accepts every message box the moment it is shown.
class AcceptAtOnce : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                QMetaObject::invokeMethod(box, &QMessageBox::accept, Qt::QueuedConnection);
        }
        return false;
    }
};

void press(benchmark::State &state, QString income)
{
    frmMain window;
    window.show();
    window.findChild<QLineEdit *>(QStringLiteral("txtIncome"))->setText(income);
    window.findChild<QLineEdit *>(QStringLiteral("txtMortAmt"))->setText(QStringLiteral("1,500.50"));
    window.findChild<QLineEdit *>(QStringLiteral("TxtExpenses"))->setText(QStringLiteral("300"));
    auto *calculate = window.findChild<QPushButton *>(QStringLiteral("Command1"));
    AcceptAtOnce acceptor;
    qApp->installEventFilter(&acceptor);
    for (auto _ : state)
        calculate->click();
    qApp->removeEventFilter(&acceptor);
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
