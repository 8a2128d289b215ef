// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation.h"

#include "amount.h"
#include "locale_symbols.h"
#include "shown_amount.h"

#include <QTest>

#include <cfloat>
#include <cmath>

using namespace calc;

Q_DECLARE_METATYPE(calc::Entry)

namespace {

const QString goodVerdict = QStringLiteral(
    "Good, your debt to income ratio is below the desired goal");
const QString highVerdict = QStringLiteral("Sorry, your debt to income ratio is too high.");

} // namespace

class tst_Calculation : public QObject
{
    Q_OBJECT

private slots:
    void messages_data();
    void messages();
    void results_data();
    void results();
    void moneyTextReadsBack_data();
    void moneyTextReadsBack();
    void resultsInLocaleSymbols_data();
    void resultsInLocaleSymbols();
    void singlePrecisionStorage_data();
    void singlePrecisionStorage();
};

void tst_Calculation::messages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Entry>("focus");

    const QString missingIncome = QStringLiteral("Please enter your monthly income");
    const QString missingMortgage = QStringLiteral("Please enter the mortgage amount");
    const QString missingExpenses = QStringLiteral("Please enter your total monthly expenses");
    const QString zeroIncome = QStringLiteral("The monthly income must not be zero");
    const QString tooLarge = QStringLiteral("The total debt is too large to calculate");
    const QString tooSmall = QStringLiteral("The monthly income is too small for this total debt");

    // The entries are tested in order; the first failure is the only message.
    QTest::newRow("all empty") << "C"
                               << ""
                               << ""
                               << "" << missingIncome << "Missing Income" << Entry::Income;
    QTest::newRow("income letters, rest too")
        << "C"
        << "abc"
        << "x"
        << "y" << missingIncome << "Missing Income" << Entry::Income;
    QTest::newRow("mortgage letters")
        << "C"
        << "500"
        << "abc"
        << "" << missingMortgage << "Missing Mortgage" << Entry::Mortgage;
    QTest::newRow("expenses empty") << "C"
                                    << "500"
                                    << "150"
                                    << "" << missingExpenses << "Missing Expenses" << Entry::Expenses;
    QTest::newRow("expenses blank")
        << "C"
        << "500"
        << "150"
        << "   " << missingExpenses << "Missing Expenses" << Entry::Expenses;
    QTest::newRow("decimal point under de_DE")
        << "de_DE"
        << "500"
        << "150"
        << "30.5" << missingExpenses << "Missing Expenses" << Entry::Expenses;
    QTest::newRow("two numbers for income")
        << "en_US"
        << "150 30"
        << "150"
        << "30" << missingIncome << "Missing Income" << Entry::Income;
    QTest::newRow("blank as thousands, de_DE")
        << "de_DE"
        << "500"
        << "1 500"
        << "30" << missingMortgage << "Missing Mortgage" << Entry::Mortgage;
    QTest::newRow("infinity is no income")
        << "C"
        << "inf"
        << "150"
        << "30" << missingIncome << "Missing Income" << Entry::Income;

    // No finite total or ratio exists: the program says so instead.
    QTest::newRow("income zero") << "C"
                                 << "0"
                                 << "150"
                                 << "30" << zeroIncome << "Invalid Income" << Entry::Income;
    QTest::newRow("income negative zero") << "C"
                                          << "-0"
                                          << "150"
                                          << "30" << zeroIncome << "Invalid Income" << Entry::Income;
    QTest::newRow("income zero, de_DE") << "de_DE"
                                        << "0,00 \u20AC"
                                        << "0"
                                        << "0" << zeroIncome << "Invalid Income" << Entry::Income;
    QTest::newRow("total beyond single") << "C"
                                         << "500"
                                         << "3.5e38"
                                         << "0" << tooLarge << "Invalid Amount" << Entry::Mortgage;
    QTest::newRow("total negative beyond single")
        << "C"
        << "500"
        << "-3e38"
        << "-1e38" << tooLarge << "Invalid Amount" << Entry::Mortgage;
    QTest::newRow("sum beyond double") << "C"
                                       << "500"
                                       << "1e308"
                                       << "1e308" << tooLarge << "Invalid Amount" << Entry::Mortgage;
    QTest::newRow("total checked before income")
        << "C"
        << "0"
        << "3.5e38"
        << "0" << tooLarge << "Invalid Amount" << Entry::Mortgage;
    QTest::newRow("ratio beyond double") << "C"
                                         << "1e-300"
                                         << "1e30"
                                         << "0" << tooSmall << "Invalid Income" << Entry::Income;
    QTest::newRow("percentage beyond double") << "C"
                                              << "1e-308"
                                              << "1"
                                              << "0" << tooSmall << "Invalid Income" << Entry::Income;
}

void tst_Calculation::messages()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    QFETCH(Entry, focus);

    const Outcome outcome = calculate({income, mortgage, expenses}, QLocale(locale));
    const auto *message = std::get_if<Message>(&outcome);
    QVERIFY(message);
    QCOMPARE(message->prompt, prompt);
    QCOMPARE(message->title, title);
    QCOMPARE(message->focus, std::optional<Entry>(focus));
}

void tst_Calculation::results_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<float>("total");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<QString>("ratioText");
    QTest::addColumn<QString>("verdict");

    // The goal, 36.1 %: these rows alone sit at it. Exactly at it is too
    // high; anything below it, however little and shown as 36.10 %, is
    // good. The ratio is compared in double precision: 361,000 of
    // 1,000,000.03 is 36.099999 %, which as a float is the goal itself.
    QTest::newRow("goal: exactly at it") << "en_US"
                                         << "500"
                                         << "150"
                                         << "30.5" << 180.5f << 0.361 << "$180.50"
                                         << "36.10%" << highVerdict;
    QTest::newRow("goal: a cent below it") << "en_US"
                                           << "500"
                                           << "150"
                                           << "30.49" << 180.49f << double(180.49f) / 500 << "$180.49"
                                           << "36.10%" << goodVerdict;
    QTest::newRow("goal: below it in double precision only")
        << "en_US"
        << "1000000.03"
        << "361000"
        << "0" << 361000.0f << 361000.0 / 1000000.03 << "$361,000.00"
        << "36.10%" << goodVerdict;
    QTest::newRow("goal: below it in double precision only, de_DE")
        << "de_DE"
        << "1.000.000,03"
        << "361.000"
        << "0" << 361000.0f << 361000.0 / 1000000.03 << "361.000,00\u00A0\u20AC"
        << "36,10%" << goodVerdict;
    QTest::newRow("goal: just above it")
        << "en_US"
        << "1000000"
        << "361000.05"
        << "0" << 361000.0625f << 361000.0625 / 1000000 << "$361,000.06"
        << "36.10%" << highVerdict;

    // Far from the goal from here on, so that a new goal changes none of
    // these rows.
    QTest::newRow("well above") << "en_US"
                                << "1000"
                                << "900"
                                << "100" << 1000.0f << 1.0 << "$1,000.00"
                                << "100.00%" << highVerdict;

    // Negative entries are used as they are; a negative ratio is good.
    QTest::newRow("negative total") << "en_US"
                                    << "1000"
                                    << "-200"
                                    << "50" << -150.0f << -0.15 << "($150.00)"
                                    << "-15.00%" << goodVerdict;
    QTest::newRow("negative income") << "en_US"
                                     << "-1000"
                                     << "200"
                                     << "50" << 250.0f << -0.25 << "$250.00"
                                     << "-25.00%" << goodVerdict;
    QTest::newRow("negative zero total") << "en_US"
                                         << "100"
                                         << "-0"
                                         << "-0" << 0.0f << 0.0 << "$0.00"
                                         << "0.00%" << goodVerdict;
    // Shown rounded, a small negative amount keeps the negative form.
    QTest::newRow("negative total rounding to zero")
        << "en_US"
        << "100"
        << "-0.004"
        << "0" << -0.004f << double(-0.004f) / 100 << "($0.00)"
        << "-0.00%" << goodVerdict;

    // The mortgage is read in full, like the other two amounts.
    QTest::newRow("grouped mortgage") << "en_US"
                                      << "2000"
                                      << "1,500"
                                      << "0" << 1500.0f << 0.75 << "$1,500.00"
                                      << "75.00%" << highVerdict;
    QTest::newRow("mortgage with dollar") << "en_US"
                                          << "2000"
                                          << "$1,500"
                                          << "$0" << 1500.0f << 0.75 << "$1,500.00"
                                          << "75.00%" << highVerdict;
    QTest::newRow("German amounts")
        << "de_DE"
        << "18.005"
        << "1.500,50"
        << "300" << 1800.5f << double(1800.5f) / 18005 << "1.800,50\u00A0\u20AC"
        << "10,00%" << goodVerdict;
    QTest::newRow("French amounts")
        << "fr_FR"
        << "10\u00A0000"
        << "2 000,25 \u20AC"
        << "1000" << 3000.25f << double(3000.25f) / 10000 << "3\u202F000,25\u00A0\u20AC"
        << "30,00%" << goodVerdict;
    QTest::newRow("Indian amounts") << "en_IN"
                                    << "10,00,000"
                                    << "\u20B9"
                                       "1,00,000"
                                    << "25,000" << 125000.0f << 0.125
                                    << "\u20B9"
                                       "1,25,000.00"
                                    << "12.50%" << goodVerdict;
    QTest::newRow("Japanese whole yen") << "ja_JP"
                                        << "1000000"
                                        << "\uFFE5"
                                           "100,000"
                                        << "8299.6" << 108299.6f << double(108299.6f) / 1000000
                                        << "\uFFE5"
                                           "108,300"
                                        << "10.83%" << goodVerdict;

    // Grouped in threes from five digits on, not "1234.567,00 €".
    QTest::newRow("Spanish millions") << "es_ES"
                                      << "10.000"
                                      << "1.234.567"
                                      << "0" << 1234567.0f << 123.4567 << "1.234.567,00\u00A0\u20AC"
                                      << "12.345,67%" << highVerdict;
    QTest::newRow("Spanish thousands") << "es_ES"
                                       << "10000"
                                       << "1.500"
                                       << "0" << 1500.0f << 0.15 << "1500,00\u00A0\u20AC"
                                       << "15,00%" << goodVerdict;
    QTest::newRow("Spanish negative millions")
        << "es_ES"
        << "10.000"
        << "-1.234.567"
        << "0" << -1234567.0f << -123.4567 << "-1.234.567,00\u00A0\u20AC"
        << "-12.345,67%" << goodVerdict;
    QTest::newRow("Polish millions")
        << "pl_PL"
        << "10 000"
        << "1 234 567"
        << "0" << 1234567.0f << 123.4567 << "1\u00A0234\u00A0567,00\u00A0z\u0142"
        << "12\u00A0345,67%" << highVerdict;

    // The total is stored in single precision, and shown and divided so.
    QTest::newRow("beyond seven digits") << "en_US"
                                         << "100000000"
                                         << "16777216"
                                         << "1" << 16777216.0f << 0.16777216 << "$16,777,216.00"
                                         << "16.78%" << goodVerdict;
    // Added in double, then stored: in single precision 16,777,217 + 1
    // would round twice, to 16,777,216.
    QTest::newRow("added before it is stored") << "en_US"
                                               << "100000000"
                                               << "16777217"
                                               << "1" << 16777218.0f << 0.16777218 << "$16,777,218.00"
                                               << "16.78%" << goodVerdict;
    QTest::newRow("too small for single") << "en_US"
                                          << "500"
                                          << "1e-50"
                                          << "0" << 0.0f << 0.0 << "$0.00"
                                          << "0.00%" << goodVerdict;
}

void tst_Calculation::results()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(float, total);
    QFETCH(double, ratio);
    QFETCH(QString, totalText);
    QFETCH(QString, ratioText);
    QFETCH(QString, verdict);

    const Outcome outcome = calculate({income, mortgage, expenses}, QLocale(locale));
    const auto *result = std::get_if<Result>(&outcome);
    QVERIFY(result);
    QCOMPARE(result->totalDebt, total);
    QCOMPARE(result->ratio, ratio); // exact: the same operations in the same order
    QCOMPARE(result->totalText, totalText);
    QCOMPARE(result->ratioText, ratioText);
    QCOMPARE(result->verdict.prompt, verdict);
    QCOMPARE(result->verdict.title, QStringLiteral("Ratio"));
    QVERIFY(!result->verdict.focus);
}

// The total's money text reads back as the amount it shows, a rounded
// negative zero as zero.
void tst_Calculation::moneyTextReadsBack_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("totalText");
    QTest::addColumn<double>("shownAmount");

    QTest::newRow("en_US rounded negative") << QLocale("en_US") << "-0.004"
                                            << "0"
                                            << "($0.00)" << 0.0;
    QTest::newRow("de_DE rounded negative") << QLocale("de_DE") << "-0,004"
                                            << "0"
                                            << "-0,00\u00A0\u20AC" << 0.0;
    QTest::newRow("ja_JP rounded negative") << QLocale("ja_JP") << "-0.4"
                                            << "0"
                                            << "(\uFFE5"
                                               "0)"
                                            << 0.0;
    QTest::newRow("en_US rounded up") << QLocale("en_US") << "180.496"
                                      << "0"
                                      << "$180.50" << 180.5;
    QTest::newRow("ja_JP rounded up") << QLocale("ja_JP") << "-0.6"
                                      << "0"
                                      << "(\uFFE5"
                                         "1)"
                                      << -1.0;
    // The fuzzer's find: the 51st of Qt's locales, a total of -0.024.
    const auto all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                              QLocale::AnyTerritory);
    QTest::newRow("fuzzer's rounded negative")
        << all.at(50) << "-0.024"
        << "-0." << all.at(50).toCurrencyString(-0.024f) << 0.0;
}

void tst_Calculation::moneyTextReadsBack()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, totalText);
    QFETCH(double, shownAmount);

    const Outcome outcome = calculate({QStringLiteral("4"), mortgage, expenses}, locale);
    const auto *result = std::get_if<Result>(&outcome);
    QVERIFY(result);
    QCOMPARE(result->totalText, totalText);
    const auto back = readAmount(result->totalText, locale);
    QVERIFY(back);
    QCOMPARE(*back, shownAmount);
    QVERIFY(shown::isShownAmount(*back, result->totalDebt, locale));
}

void tst_Calculation::resultsInLocaleSymbols_data()
{
    QTest::addColumn<QLocale>("locale");
    const auto all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                              QLocale::AnyTerritory);
    for (const QLocale &locale : all)
        QTest::newRow(qPrintable(locale.bcp47Name() + u' ' + locale.name())) << locale;
}

// In every locale, amounts written as that locale writes them give results
// written in its own digits, separators, signs, percent and currency sign,
// their digits grouped evenly: the ratio ends in the locale's percent, and
// both read back as the amounts they show.
void tst_Calculation::resultsInLocaleSymbols()
{
    QFETCH(QLocale, locale);
    for (const auto &[mortgage, expenses] :
         {std::pair{150.0, 30.5}, std::pair{-1500.0, 30.5}, std::pair{1234567.0, 0.5}}) {
        const Outcome outcome = calculate({locale.toString(500.0, 'f', 2),
                                           locale.toString(mortgage, 'f', 2),
                                           locale.toString(expenses, 'f', 2)},
                                          locale);
        const auto *result = std::get_if<Result>(&outcome);
        QVERIFY(result);
        for (const QString &text : {result->totalText, result->ratioText}) {
            const QString foreign = shown::foreignCharacters(text, locale);
            QVERIFY2(
                foreign.isEmpty(),
                qPrintable(
                    QStringLiteral("%1 holds %2 (%3)").arg(text, foreign, shown::codePoints(foreign))));
        }
        for (const QString &text : {result->totalText, result->ratioText})
            QVERIFY2(shown::groupedEvenly(text, locale), qPrintable(text));
        QVERIFY2(result->ratioText.endsWith(locale.percent()), qPrintable(result->ratioText));
        const auto ratio = readAmount(result->ratioText.chopped(locale.percent().size()), locale);
        QVERIFY2(ratio, qPrintable(result->ratioText));
        QVERIFY2(shown::isRoundedTo(*ratio, result->ratio * 100, 0.01), qPrintable(result->ratioText));
        const auto total = readAmount(result->totalText, locale);
        QVERIFY2(total, qPrintable(result->totalText));
        QVERIFY2(shown::isShownAmount(*total, mortgage + expenses, locale),
                 qPrintable(result->totalText));
    }
}

void tst_Calculation::singlePrecisionStorage_data()
{
    QTest::addColumn<double>("sum");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<float>("stored");

    const double halfUnitBeyond = double(FLT_MAX) + std::ldexp(1.0, 103);
    QTest::newRow("exact") << 180.5 << true << 180.5f;
    QTest::newRow("rounded to nearest") << 16777217.0 << true << 16777216.0f;
    QTest::newRow("largest") << double(FLT_MAX) << true << FLT_MAX;
    QTest::newRow("just beyond largest") << std::nextafter(halfUnitBeyond, 0.0) << true << FLT_MAX;
    QTest::newRow("negative just beyond") << -std::nextafter(halfUnitBeyond, 0.0) << true << -FLT_MAX;
    QTest::newRow("half a unit beyond") << halfUnitBeyond << false << 0.0f;
    QTest::newRow("negative half a unit beyond") << -halfUnitBeyond << false << 0.0f;
    QTest::newRow("far beyond") << 1e300 << false << 0.0f;
    QTest::newRow("infinite") << HUGE_VAL << false << 0.0f;
    QTest::newRow("underflow to zero") << 1e-50 << true << 0.0f;
}

void tst_Calculation::singlePrecisionStorage()
{
    QFETCH(double, sum);
    QFETCH(bool, fits);
    QFETCH(float, stored);
    const auto single = toSingle(sum);
    QCOMPARE(single.has_value(), fits);
    if (fits)
        QCOMPARE(*single, stored);
}

QTEST_APPLESS_MAIN(tst_Calculation)
#include "tst_calculation.moc"
