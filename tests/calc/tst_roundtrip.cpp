// Every amount the program shows, in any locale, reads back as itself.
#include "amount.h"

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
    for (const float amount : {0.0f, 180.5f, -180.5f, 1234567.89f}) {
        const QString money = locale.toCurrencyString(amount);
        const auto fromMoney = calc::readAmount(money, locale);
        QVERIFY2(fromMoney, qPrintable(QStringLiteral("money text not read: ") + money));
        // The money text may round to whole units; what it shows must come back.
        QCOMPARE(locale.toCurrencyString(*fromMoney), locale.toCurrencyString(double(amount)));
        QVERIFY2(std::fabs(*fromMoney - amount) <= 0.5, qPrintable(money));

        const QString number = locale.toString(double(amount), 'f', 2);
        const auto fromNumber = calc::readAmount(number, locale);
        QVERIFY2(fromNumber, qPrintable(QStringLiteral("number text not read: ") + number));
        QCOMPARE(locale.toString(*fromNumber, 'f', 2), number);
    }
}

QTEST_APPLESS_MAIN(tst_RoundTrip)
#include "tst_roundtrip.moc"
