// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window in the user's own regional settings, as the system gives them
// (here German: run with LANG=de_DE.UTF-8), with no locale set by the test.
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class tst_SystemLocale : public QObject
{
    Q_OBJECT

private slots:
    void germanAmounts();
};

void tst_SystemLocale::germanAmounts()
{
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_DE"));
    MessageBoxCatcher boxes;
    frmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Comma decimals and point grouping, as a German user types them; then
    // Calculate from the keyboard.
    const QList<std::pair<const char *, QString>> typed{{"txtIncome", QStringLiteral("5.000")},
                                                        {"txtMortAmt", QStringLiteral("1.500,50")},
                                                        {"TxtExpenses", QStringLiteral("300")}};
    for (const auto &[name, text] : typed) {
        auto *entry = controlOf<QLineEdit>(&window, QLatin1String(name));
        QTest::keyClicks(entry, text);
        QCOMPARE(entry->text(), text);
    }
    auto *calculate = controlOf<QPushButton>(&window, QStringLiteral("Command1"));
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Space);
    QVERIFY(MessageBoxCatcher::settle());

    DTI_COMPARE_BOXES(boxes, 1);
    QCOMPARE(boxes.shown.first().text,
             QStringLiteral("Good, your debt to income ratio is below the desired goal"));
    QCOMPARE(window.sngTotalDebt, 1800.5f);
    QCOMPARE(window.dblRatio, double(1800.5f) / 5000);
    // The system's own money and percent formats: spacing may differ between
    // systems, the digits, separators and symbols may not.
    const QString total = controlOf<QLabel>(&window, QStringLiteral("lblTotalDebt"))->text();
    QVERIFY2(total.startsWith(QStringLiteral("1.800,50")) && total.endsWith(QStringLiteral("\u20AC")),
             qPrintable(total));
    const QString ratio = controlOf<QLabel>(&window, QStringLiteral("lblRatio"))->text();
    QVERIFY2(ratio.startsWith(QStringLiteral("36,01")) && ratio.endsWith(u'%'), qPrintable(ratio));
}

QTEST_MAIN(tst_SystemLocale)
#include "tst_system_locale.moc"
