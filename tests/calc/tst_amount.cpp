// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "amount.h"

#include <QTest>

#include <cmath>

using calc::readAmount;

namespace {

struct Family {
    QString locale;
    // Amounts grouped as the locale groups them, and as another family
    // groups them, each in the locale's own separator.
    QList<std::pair<QString, double>> grouped;
    QStringList groupedOtherwise;
};

QList<Family> groupingFamilies()
{
    QList<Family> families;
    const auto in = [](const QLocale &locale, const char *pattern) {
        return QString::fromLatin1(pattern).replace(u'_', locale.groupSeparator());
    };
    // In threes: from four digits (en_US, de_DE, fr_FR, de_CH) or from five.
    for (const char *name : {"en_US", "de_DE", "fr_FR", "de_CH", "es_ES", "pt_PT", "pl_PL"}) {
        const QLocale locale(QString::fromLatin1(name));
        families.append({locale.name(),
                         {{in(locale, "150_000"), 150000}, {in(locale, "1_500_000"), 1500000}},
                         {in(locale, "1_50_000"), in(locale, "15_00_000"), in(locale, "1_5_000"),
                          in(locale, "15_0000")}});
    }
    // Lakhs and crores: threes, then twos.
    const QLocale indian(QStringLiteral("en_IN"));
    families.append({indian.name(),
                     {{in(indian, "1_50_000"), 150000},
                      {in(indian, "15_00_000"), 1500000},
                      {in(indian, "1_50_00_000"), 15000000}},
                     {in(indian, "1_500_000"), in(indian, "1_5_000"), in(indian, "15_00_00_0")}});
    return families;
}

} // namespace

// Tests readAmount, which turns a text and a QLocale into an optional double: a value when the
// whole text is a well-formed amount for that locale, empty otherwise. One table pairs texts with
// the value they must give; the other lists texts that must give nothing, many of them near misses
// of accepted ones. Qt Test runs a table function first and then its test once for each row, which
// fetches the row's columns by name. No state passes between rows, so they can be added or moved
// freely.
class tst_Amount : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a table with its test by the _data suffix. A renamed test needs its table
    // renamed with it, or QFETCH finds no columns.
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
};

void tst_Amount::accepted_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const auto row = [](const char *name, const char *locale, const char16_t *text, double value) {
        QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf16(text) << value;
    };

    // Plain numbers, signs and blanks.
    row("C integer", "C", u"500", 500);
    row("C decimal", "C", u"30.49", 30.49);
    row("C leading point", "C", u".5", 0.5);
    row("C negative", "C", u"-150", -150);
    row("C plus", "C", u"+150", 150);
    row("C blanks around", "C", u"  \t150.5 ", 150.5);
    row("C no-break spaces around", "C", u"\u00A0150\u00A0", 150);
    row("C exponent", "C", u"1.5e3", 1500);
    row("C capital exponent", "C", u"1.5E-3", 0.0015);
    row("C grouping", "C", u"1,500", 1500);
    row("C tiny", "C", u"1e-300", 1e-300);
    row("C largest double", "C", u"1.7976931348623157e308", 1.7976931348623157e308);
    row("C minus sign", "C",
        u"\u2212"
        u"5",
        -5);

    // US settings: grouping, dollars in every place the money format uses.
    row("en_US grouping", "en_US", u"1,500", 1500);
    row("en_US grouped decimal", "en_US", u"1,234,567.89", 1234567.89);
    row("en_US dollar", "en_US", u"$1,500", 1500);
    row("en_US dollar spaced", "en_US", u"$ 1,500.25", 1500.25);
    row("en_US dollar after", "en_US", u"1500$", 1500);
    row("en_US sign before dollar", "en_US", u"-$180.50", -180.5);
    row("en_US sign after dollar", "en_US", u"$-180.50", -180.5);
    row("en_US brackets", "en_US", u"($180.50)", -180.5);
    row("en_US brackets plain", "en_US", u"(180.50)", -180.5);
    row("en_US ISO code", "en_US", u"USD 12.5", 12.5);
    row("en_US ISO code after", "en_US", u"12.5 USD", 12.5);
    row("en_US ungrouped", "en_US", u"1500.5", 1500.5);

    // German: period groups, comma is the decimal point.
    row("de_DE decimal comma", "de_DE", u"1,5", 1.5);
    row("de_DE grouped", "de_DE", u"1.500,50", 1500.5);
    row("de_DE euro after", "de_DE", u"1.500,50 \u20AC", 1500.5);
    row("de_DE euro no-break", "de_DE", u"-180,50\u00A0\u20AC", -180.5);
    row("de_DE euro before", "de_DE", u"\u20AC12", 12);
    row("de_DE exponent", "de_DE", u"1,5e3", 1500);
    row("de_DE ISO code", "de_DE", u"12,50 EUR", 12.5);

    // French: narrow no-break space groups; plain and no-break spaces too.
    row("fr_FR narrow space", "fr_FR", u"1\u202F234,5", 1234.5);
    row("fr_FR plain space", "fr_FR", u"1 234,5", 1234.5);
    row("fr_FR no-break space", "fr_FR", u"1\u00A0234,5", 1234.5);
    row("fr_FR money", "fr_FR", u"1\u202F234,50\u00A0\u20AC", 1234.5);
    row("fr_FR bracketed money", "fr_FR", u"(180,50\u00A0\u20AC)", -180.5);

    // Swiss German: apostrophe groups, the code is the symbol.
    row("de_CH apostrophe", "de_CH", u"1\u2019234.50", 1234.5);
    row("de_CH typed apostrophe", "de_CH", u"1'234.50", 1234.5);
    row("de_CH franc", "de_CH", u"CHF 1\u2019234.50", 1234.5);
    row("de_CH franc after", "de_CH", u"-180.50\u00A0CHF", -180.5);
    row("de_CH franc sign inside", "de_CH", u"CHF-180.50", -180.5);

    // Indian grouping: lakhs and crores.
    row("en_IN lakh", "en_IN", u"12,34,567.89", 1234567.89);
    row("en_IN rupee", "en_IN",
        u"\u20B9"
        u"1,00,000",
        100000);
    row("en_IN bracketed rupee", "en_IN",
        u"(\u20B9"
        u"180.50)",
        -180.5);

    // Japanese: full-width yen sign; whole yen.
    row("ja_JP yen", "ja_JP",
        u"\uFFE5"
        u"1,235",
        1235);
    row("ja_JP yen after", "ja_JP", u"1235\uFFE5", 1235);
    row("ja_JP code", "ja_JP", u"JPY 1235", 1235);

    // Other scripts and signs, as those locales write them.
    row("sv_SE minus sign", "sv_SE",
        u"\u2212"
        u"1\u00A0234,5",
        -1234.5);
    row("sv_SE small exponent", "sv_SE", u"1e5", 1e5);
    row("ar_EG digits and mark", "ar_EG", u"\u061C-\u0661\u0668\u0660\u066B\u0665", -180.5);
    row("ar_EG latin digits", "ar_EG", u"180", 180);
    row("fa_IR digits", "fa_IR", u"\u200E\u2212\u06F1\u06F8\u06F0\u066B\u06F5", -180.5);
    row("luy_KE sign after symbol, spaced", "luy_KE", u"Ksh- 180.50", -180.5);
    row("he_IL marked sign", "he_IL", u"\u200E-180.5", -180.5);

    // Locales that group only from five digits on: amounts grouped as
    // they write longer ones, and as Qt 6.4 wrote seven digits.
    row("es_ES grouped thousands", "es_ES", u"1.500,50", 1500.5);
    row("es_ES grouped millions", "es_ES", u"1.234.567,5", 1234567.5);
    row("es_ES grouped money", "es_ES", u"1.500,50 \u20AC", 1500.5);
    row("es_ES ungrouped thousands", "es_ES", u"1500,50", 1500.5);
    row("es_ES first group of four", "es_ES", u"1234.567,5", 1234567.5);
    row("pl_PL grouped millions", "pl_PL", u"1 234 567,5", 1234567.5);
    row("pl_PL grouped money", "pl_PL", u"1 500,50 z\u0142", 1500.5);
    row("pt_PT grouped thousands", "pt_PT", u"1 500,50", 1500.5);

    // A blank inside an amount is a digit group's separator where the
    // locale groups with a space (any of the three a keyboard gives), in
    // the places that grouping puts it; it is nothing else anywhere.
    row("fr_FR blank groups, millions", "fr_FR", u"1 234 567,5", 1234567.5);
    row("fr_FR blank groups, no decimals", "fr_FR", u"12 345", 12345);
    row("fr_FR blank groups, money spaced", "fr_FR", u"1 234,5 \u20AC", 1234.5);
    row("fr_FR blank groups, money", "fr_FR", u"1 234,5\u20AC", 1234.5);
    row("sv_SE plain space for no-break", "sv_SE", u"1 234,5", 1234.5);
    row("sv_SE narrow space for no-break", "sv_SE", u"1\u202F234,5", 1234.5);
    row("ru_RU plain space", "ru_RU", u"1 234,5", 1234.5);
    row("nb_NO plain space", "nb_NO", u"1 234,5", 1234.5);

    // A hundred and fifty thousand and a million and a half as each family
    // of locales groups them, in the locale's own separator: in threes
    // from four digits on, in threes from five, in lakhs and crores.
    for (const auto &[locale, grouped, otherwise] : groupingFamilies()) {
        for (const auto &[text, value] : grouped)
            QTest::newRow(qPrintable(QStringLiteral("%1 grouped as it groups: %2").arg(locale, text)))
                << locale << text << value;
    }
}

void tst_Amount::accepted()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    const auto read = readAmount(text, QLocale(locale));
    // A failed check returns from the test, so the dereference below is reached only with a value
    // present.
    QVERIFY2(read.has_value(), qPrintable(text));
    // QCOMPARE compares doubles with a small relative tolerance, about one part in 10^12, not bit
    // by bit.
    QCOMPARE(*read, value);
}

void tst_Amount::rejected_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, const char *locale, const char16_t *text) {
        QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromUtf16(text);
    };

    for (const char *locale : {"C", "en_US", "de_DE", "fr_FR", "de_CH", "en_IN", "ja_JP"}) {
        const QByteArray l(locale);
        const QString name = QString::fromLatin1(locale);
        QTest::newRow(l + " empty") << name << QString();
        QTest::newRow(l + " blanks") << name << QStringLiteral(" \t\u00A0 ");
        QTest::newRow(l + " letters") << name << QStringLiteral("abc");
        QTest::newRow(l + " inf") << name << QStringLiteral("inf");
        QTest::newRow(l + " -Infinity") << name << QStringLiteral("-Infinity");
        QTest::newRow(l + " NaN") << name << QStringLiteral("NaN");
        QTest::newRow(l + " hexadecimal") << name << QStringLiteral("0x10");
        QTest::newRow(l + " beyond double") << name << QStringLiteral("1e400");
        QTest::newRow(l + " trailing letters") << name << QStringLiteral("12abc");
        QTest::newRow(l + " two numbers") << name << QStringLiteral("12 34 56x");
        QTest::newRow(l + " sign alone") << name << QStringLiteral("-");
        QTest::newRow(l + " two signs") << name << QStringLiteral("--5");
        QTest::newRow(l + " sign and blank") << name << QStringLiteral("- 5");
        QTest::newRow(l + " brackets empty") << name << QStringLiteral("()");
        QTest::newRow(l + " signed brackets") << name << QStringLiteral("(-5)");
        QTest::newRow(l + " dangling exponent") << name << QStringLiteral("5e");
        QTest::newRow(l + " NUL inside") << name
                                         << QString::fromUtf16(u"5\u0000"
                                                               u"0",
                                                               3);
    }

    row("C grouping misplaced", "C", u"1,50,0");
    row("C currency only", "C", u"$");
    row("en_US two dollars", "en_US", u"$5$");
    row("en_US dollar twice before", "en_US", u"$$5");
    row("en_US sign both sides", "en_US", u"-$-5");
    row("en_US symbol alone", "en_US", u"$");
    row("en_US foreign symbol", "en_US",
        u"\u20AC"
        u"5");
    row("en_US decimal comma", "en_US", u"1,5");
    row("en_US grouping misplaced", "en_US", u"1,2345");
    row("en_US two points", "en_US", u"1.2.3");
    row("en_US bracket open", "en_US", u"(5");
    row("de_DE decimal point", "de_DE", u"1.5");
    row("de_DE two euros", "de_DE", u"\u20AC5\u20AC");
    row("fr_FR space misplaced", "fr_FR", u"12 34,5");
    row("de_CH apostrophe misplaced", "de_CH", u"12'34.5");
    row("en_IN western misplaced", "en_IN", u"1,234,567");
    row("ja_JP dollar", "ja_JP", u"$5");
    row("en_US arabic digits", "en_US", u"\u0661\u0662\u0663");
    row("ar_EG latin point", "ar_EG", u"180.5");

    // Grouped as another family of locales groups, in the locale's own
    // separator: an amount the user did not mean, which a box asks again.
    for (const auto &[locale, grouped, otherwise] : groupingFamilies()) {
        for (const QString &text : otherwise)
            QTest::newRow(qPrintable(QStringLiteral("%1 grouped otherwise: %2").arg(locale, text)))
                << locale << text;
    }

    row("es_ES group of four after the first", "es_ES", u"1.2345,5");
    row("es_ES group of two", "es_ES", u"1.50,5");
    row("es_ES group of two in decimals' place", "es_ES", u"12.34");
    row("es_ES empty group", "es_ES", u"1..500");
    row("es_ES separator at the end", "es_ES", u"1.500.");
    row("es_ES separator first", "es_ES", u".500,5");

    // Blanks inside an amount, where the locale does not group with a
    // space: two numbers, not one ("150 30" is not 15030)...
    for (const char *locale : {"C", "en_US", "de_DE", "de_CH", "en_IN", "ja_JP"}) {
        const QByteArray l(locale);
        const QString name = QString::fromLatin1(locale);
        QTest::newRow(l + " blank inside") << name << QStringLiteral("150 30");
        QTest::newRow(l + " no-break space inside") << name << QStringLiteral("150\u00A030");
        QTest::newRow(l + " narrow space inside") << name << QStringLiteral("150\u202F30");
        QTest::newRow(l + " tab inside") << name << QStringLiteral("150\t30");
        QTest::newRow(l + " blank as thousands") << name << QStringLiteral("1 500");
    }
    row("en_US blank before point", "en_US", u"150 .5");
    row("en_US blank after point", "en_US", u"150. 5");
    row("en_US blank after grouping", "en_US", u"1,500 000");
    row("en_US blank after dollar, inside", "en_US", u"$1 500");
    row("de_DE blank as thousands, decimals", "de_DE", u"1 500,50");
    row("ar_EG blank inside", "ar_EG", u"\u0661\u0665\u0660 \u0663\u0660");
    // ...and where it does, a blank out of a group's place is no separator.
    for (const char *locale : {"fr_FR", "sv_SE", "ru_RU"}) {
        const QByteArray l(locale);
        const QString name = QString::fromLatin1(locale);
        QTest::newRow(l + " blank inside, misplaced") << name << QStringLiteral("150 30");
        QTest::newRow(l + " two blanks") << name << QStringLiteral("1  234,5");
        QTest::newRow(l + " blank before decimals") << name << QStringLiteral("1 234 ,5");
        QTest::newRow(l + " blank after decimal comma") << name << QStringLiteral("1 234, 5");
        QTest::newRow(l + " blank in decimals") << name << QStringLiteral("1 234,567 8");
        QTest::newRow(l + " tab as group") << name << QStringLiteral("1\t234,5");
    }
}

void tst_Amount::rejected()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    const auto read = readAmount(text, QLocale(locale));
    // A failure prints what was read by mistake. value_or() keeps the message expression valid
    // should it be evaluated with an empty result.
    QVERIFY2(!read.has_value(),
             qPrintable(QStringLiteral("read %1 as %2").arg(text).arg(read.value_or(0))));
}

// The class with Q_OBJECT is defined in this source, so the generated moc code has to be included
// after it, as done below.
QTEST_APPLESS_MAIN(tst_Amount)
#include "tst_amount.moc"
