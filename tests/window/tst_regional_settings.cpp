// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window under regional settings split between categories, as a user
// sets them (LANG=en_US.UTF-8 LC_MONETARY=de_DE.UTF-8): the total debt is
// money wholly in LC_MONETARY's way, amounts are read and the ratio written
// in LC_NUMERIC's, and LC_ALL overrides both. Qt reads the environment as
// it starts, so each row runs this program again in that environment,
// which types the amounts, presses Calculate and prints what it shows.
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {

constexpr char childVariable[] = "DTI_REGIONAL_SETTINGS_CHILD";

// The child: the amounts from its arguments into the window, Calculate
// from the keyboard, then the total and the ratio as shown, one a line.
int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList amounts = app.arguments().mid(1);
    if (amounts.size() != 3)
        return 2;
    MessageBoxCatcher boxes;
    frmMain window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 3;
    const char *names[] = {"txtIncome", "txtMortAmt", "TxtExpenses"};
    for (int i = 0; i < 3; ++i)
        QTest::keyClicks(controlOf<QLineEdit>(&window, QLatin1String(names[i])), amounts[i]);
    auto *calculate = controlOf<QPushButton>(&window, QStringLiteral("Command1"));
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Space);
    if (!MessageBoxCatcher::settle() || boxes.shown.size() != 1)
        return 4;
    const QString shown = boxes.shown.first().title + u'\n'
        + controlOf<QLabel>(&window, QStringLiteral("lblTotalDebt"))->text() + u'\n'
        + controlOf<QLabel>(&window, QStringLiteral("lblRatio"))->text() + u'\n';
    std::fputs(shown.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

class tst_RegionalSettings : public QObject
{
    Q_OBJECT

private slots:
    void splitSettings_data();
    void splitSettings();
};

void tst_RegionalSettings::splitSettings_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("ratio");

    const QStringList english{QStringLiteral("5,000"), QStringLiteral("1,500.50"),
                              QStringLiteral("300")};
    const QStringList german{QStringLiteral("5.000"), QStringLiteral("1.500,50"),
                             QStringLiteral("300")};
    const QString euros = QStringLiteral("1.800,50\u00A0\u20AC");
    const QString dollars = QStringLiteral("$1,800.50");
    QTest::newRow("one locale for all") << QStringList{QStringLiteral("LANG=de_DE.UTF-8")} << german
                                        << euros << QStringLiteral("36,01%");
    QTest::newRow("German money, US numbers")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_MONETARY=de_DE.UTF-8")}
        << english << euros << QStringLiteral("36.01%");
    QTest::newRow("US money, German numbers")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_NUMERIC=de_DE.UTF-8")}
        << german << dollars << QStringLiteral("36,01%");
    QTest::newRow("US money in a German LANG")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_MONETARY=en_US.UTF-8")}
        << german << dollars << QStringLiteral("36,01%");
    QTest::newRow("Swiss money, US numbers")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_MONETARY=de_CH.UTF-8")}
        << english << QStringLiteral("1\u2019800.50\u00A0CHF") << QStringLiteral("36.01%");
    QTest::newRow("both split alike")
        << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LC_MONETARY=de_DE.UTF-8"),
                       QStringLiteral("LC_NUMERIC=de_DE.UTF-8")}
        << german << euros << QStringLiteral("36,01%");
    QTest::newRow("LC_ALL over both")
        << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LC_MONETARY=de_DE.UTF-8"),
                       QStringLiteral("LC_NUMERIC=de_DE.UTF-8"), QStringLiteral("LC_ALL=en_US.UTF-8")}
        << english << dollars << QStringLiteral("36.01%");
}

void tst_RegionalSettings::splitSettings()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, typed);
    QFETCH(QString, total);
    QFETCH(QString, ratio);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *category : {"LANG", "LC_ALL", "LC_MONETARY", "LC_NUMERIC", "LANGUAGE"})
        env.remove(QLatin1String(category));
    for (const QString &setting : std::as_const(environment))
        env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    env.insert(QLatin1String(childVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), typed);
    QVERIFY2(child.waitForFinished(60000), "the window did not calculate within a minute");
    QCOMPARE(child.exitCode(), 0);
    const QStringList shown = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    QCOMPARE(shown.value(0), QStringLiteral("Ratio"));
    QCOMPARE(shown.value(1), total);
    QCOMPARE(shown.value(2), ratio);
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    tst_RegionalSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_regional_settings.moc"
