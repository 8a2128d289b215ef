// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt program that draws text: one label as its window, of the size
// given on the command line. The start-up benchmark measures the calculator
// against it.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Debt-to-Income Ratio"));
    // The same title as the program's: the benchmark picks windows by it.
    label.setWindowTitle(QStringLiteral("Debt-to-Income Ratio"));
    if (argc >= 3)
        label.setFixedSize(QString::fromLocal8Bit(argv[1]).toInt(),
                           QString::fromLocal8Bit(argv[2]).toInt());
    label.show();
    return app.exec();
}
