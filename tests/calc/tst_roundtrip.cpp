// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every amount the program shows, in any locale, reads back as itself.
#include "amount.h"
#include "shown_amount.h"

#include <QTest>

#include <cmath>

class tst_RoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void everyLocale_data();
    void everyLocale();
};

void tst_RoundTrip::everyLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    const auto locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                  QLocale::AnyTerritory);
    QVERIFY(!locales.isEmpty());
    for (const QLocale &locale : locales)
        QTest::newRow(qPrintable(locale.bcp47Name() + u' ' + locale.name())) << locale;
}

void tst_RoundTrip::everyLocale()
{
    QFETCH(QLocale, locale);
    // -0.004 shows as a negative zero in most money formats.
    for (const float amount : {0.0f, 180.5f, -180.5f, 1234567.89f, -0.004f}) {
        const QString money = locale.toCurrencyString(amount);
        const auto fromMoney = calc::readAmount(money, locale);
        QVERIFY2(fromMoney, qPrintable(QStringLiteral("money text not read: ") + money));
        // The money text may round to whole units; what it shows must come back.
        QVERIFY2(shown::isShownAmount(*fromMoney, amount, locale), qPrintable(money));
        QVERIFY2(std::fabs(*fromMoney - amount) <= 0.5, qPrintable(money));

        const QString number = locale.toString(double(amount), 'f', 2);
        const auto fromNumber = calc::readAmount(number, locale);
        QVERIFY2(fromNumber, qPrintable(QStringLiteral("number text not read: ") + number));
        QVERIFY2(shown::isRoundedTo(*fromNumber, amount, 0.01), qPrintable(number));
    }
}

QTEST_APPLESS_MAIN(tst_RoundTrip)
#include "tst_roundtrip.moc"
