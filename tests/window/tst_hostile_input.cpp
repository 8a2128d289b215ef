// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a keyboard or a clipboard delivers, the window keeps working: it
// shows the right message or result, never a non-number, and a failed press
// keeps the last good result.
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_test.h"
#include "window_controls.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>
#include <string_view>

// Fills the window's three entries, presses its button and compares the box that appears, the
// total label and the stored results with what is expected. The window and the list of boxes come
// from WindowTest, and the list grows by one with each press within a test. So each test fills the
// entries first, then calls calculate(), then checks the number of boxes before it reads the first
// or last one. Two tests are table-driven: Qt Test runs the matching _data slot first, then the
// test once for each row.
class tst_HostileInput : public WindowTest
{
    Q_OBJECT

private slots:
    void pasted_data();
    void pasted();
    void hugePaste_data();
    void hugePaste();
    void manyPresses();

private:
    QLineEdit *entry(const char *name) const
    {
        return controlOf<QLineEdit>(window.get(), QLatin1String(name));
    }
    QLabel *label(const char *name) const
    {
        return controlOf<QLabel>(window.get(), QLatin1String(name));
    }
    // Replaces what the entry holds and leaves the text on the clipboard.
    void paste(const char *name, const QString &text);
    // QVERIFY returns from the function it stands in, so this helper has to return void.
    void calculate()
    {
        QTest::mouseClick(controlOf<QPushButton>(window.get(), QStringLiteral("Command1")),
                          Qt::LeftButton);
        QVERIFY(MessageBoxCatcher::settle());
    }
};

// Through the clipboard and Ctrl+V, as a user pastes.
void tst_HostileInput::paste(const char *name, const QString &text)
{
    QLineEdit *box = entry(name);
    // Ctrl+V inserts at the cursor, so old text would otherwise mix with the pasted text.
    box->clear();
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The expenses are pasted as 0 for every row, so an expected total is the mortgage alone. A row
// that expects a "Missing" or "Invalid" title expects an empty total, as no earlier press has
// filled the label.
void tst_HostileInput::pasted_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("title"); // of the box shown
    QTest::addColumn<QString>("total"); // shown afterwards

    // Views keep the length, so that a NUL inside a text stays in it.
    const auto row = [](const char *name, const char *locale, std::u16string_view income,
                        std::u16string_view mortgage, const char *title, std::u16string_view total) {
        QTest::newRow(name) << QString::fromLatin1(locale) << QStringView(income).toString()
                            << QStringView(mortgage).toString() << QString::fromLatin1(title)
                            << QStringView(total).toString();
    };
    using namespace std::literals;

    // Control characters, NUL, tabs and line breaks.
    row("tab after", "en_US", u"1000", u"150\t", "Ratio", u"$150.00");
    row("line breaks around", "en_US", u"\r\n1000\r\n", u"150", "Ratio", u"$150.00");
    row("line break inside", "en_US", u"1000", u"1\n50", "Missing Mortgage", u"");
    row("NUL inside", "en_US", u"10\u000000"sv, u"150", "Missing Income", u"");
    row("NUL after", "en_US", u"1000\u0000"sv, u"150", "Missing Income", u"");
    row("bell and escape", "en_US", u"1000", u"\u0007\u001B150", "Missing Mortgage", u"");
    // Right-to-left text and bidirectional marks.
    row("marks around", "en_US", u"\u200F1000\u200E", u"\u202B150\u202C", "Ratio", u"$150.00");
    row("arabic words", "en_US", u"\u0623\u0644\u0641", u"150", "Missing Income", u"");
    row("hebrew money", "he_IL", u"1000", u"\u200F150\u00A0\u20AA", "Ratio", u"150.00\u00A0\u20AA");
    // Emoji and other characters beyond the basic plane.
    row("emoji before", "en_US", u"\U0001F4B01000", u"150", "Missing Income", u"");
    row("emoji after", "en_US", u"1000", u"150\U0001F600", "Missing Mortgage", u"");
    row("mathematical digits", "en_US", u"\U0001D7CF\U0001D7CE", u"150", "Missing Income", u"");
    QTest::newRow("lone surrogate")
        << "en_US"
        << "1000" << (QStringLiteral("15") + QChar(0xD800) + u'0') << "Missing Mortgage"
        << "";
    // Digits of other scripts, where the locale has them and where it does not.
    row("arabic-indic digits, arabic", "ar_EG", u"\u0661\u0660\u0660\u0660", u"\u0661\u0665\u0660",
        "Ratio", u"\u0661\u0665\u0660\u066B\u0660\u0660\u00A0\u062C.\u0645.\u200F");
    row("arabic-indic digits, english", "en_US", u"\u0661\u0660\u0660\u0660", u"150",
        "Missing Income", u"");
    row("full-width digits, japanese", "ja_JP", u"\uFF11\uFF10\uFF10\uFF10", u"150",
        "Missing Income", u"");
    row("full-width digits, english", "en_US", u"1000", u"\uFF11\uFF15\uFF10", "Missing Mortgage", u"");
    // At and beyond the single and double ranges; negative zero.
    row("largest single", "en_US", u"1e38", u"3.4028234e38", "Ratio",
        u"$340,282,346,638,528,859,811,704,183,484,516,925,440.00");
    // 3.5e38 fits a double but not a float, whose largest value is about 3.4028235e38, so the
    // amount is refused as invalid. The next row exceeds even a double, about 1.798e308 at most,
    // and counts as missing instead.
    row("beyond single", "en_US", u"1000", u"3.5e38", "Invalid Amount", u"");
    row("beyond double", "en_US", u"1000", u"1.8e308", "Missing Mortgage", u"");
    row("smallest double", "en_US", u"1000", u"4.9e-324", "Ratio", u"$0.00");
    row("negative zero mortgage", "en_US", u"1000", u"-0", "Ratio", u"$0.00");
    // Minus zero is accepted as a mortgage but not as an income, which is the divisor of the
    // ratio.
    row("negative zero income", "en_US", u"-0", u"150", "Invalid Income", u"");
}

void tst_HostileInput::pasted()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, title);
    QFETCH(QString, total);

    // Set before the pastes and the press, so that a default QLocale made during them is the
    // row's.
    QLocale::setDefault(QLocale(locale));
    paste("txtIncome", income);
    paste("txtMortAmt", mortgage);
    paste("TxtExpenses", QStringLiteral("0"));
    calculate();

    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(boxes->shown.first().title, title);
    QCOMPARE(label("lblTotalDebt")->text(), total);
    if (title == QLatin1String("Ratio"))
        QVERIFY(std::isfinite(window->dblRatio));
}

void tst_HostileInput::hugePaste_data()
{
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    // Counts characters: 1,048,576 of them, which take two bytes each in a QString.
    const qsizetype mebibyte = 1 << 20;
    // A number of over a million digits is far beyond a double, so it expects the same title as
    // the letters do.
    const QString digits(mebibyte, u'9');
    const QString letters(mebibyte, u'x');
    const QString padded = QStringLiteral("150") + QString(mebibyte, u' ');
    const QString longFraction = QStringLiteral("150.") + QString(mebibyte, u'0');
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"}) {
        const QString missing = QLatin1String(name) == QLatin1String("txtIncome")
            ? QStringLiteral("Missing Income")
            : QLatin1String(name) == QLatin1String("txtMortAmt")
            ? QStringLiteral("Missing Mortgage")
            : QStringLiteral("Missing Expenses");
        // A QByteArray lets + join the name and the suffix; two plain char pointers cannot be
        // added.
        const QByteArray n(name);
        QTest::newRow(n + " digits") << QString::fromLatin1(name) << digits << missing;
        QTest::newRow(n + " letters") << QString::fromLatin1(name) << letters << missing;
        QTest::newRow(n + " padded number") << QString::fromLatin1(name) << padded << "Ratio";
        QTest::newRow(n + " long fraction") << QString::fromLatin1(name) << longFraction << "Ratio";
    }
}

void tst_HostileInput::hugePaste()
{
    QFETCH(QString, entryName);
    QFETCH(QString, text);
    QFETCH(QString, title);

    // The other two entries must hold good numbers, so that the title can only concern the pasted
    // one.
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"})
        entry(name)->setText(QStringLiteral("1000"));
    paste(entryName.toLatin1().constData(), text);
    // A QLineEdit holds 32,767 characters unless its limit is raised, and a cut "150" with spaces
    // would still give "Ratio". Only the length shows that the whole text arrived.
    QCOMPARE(entry(entryName.toLatin1().constData())->text().size(), text.size());
    calculate();
    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(boxes->shown.first().title, title);

    // The window answers again: the next press runs and shows its box.
    entry(entryName.toLatin1().constData())->setText(QStringLiteral("1"));
    calculate();
    DTI_COMPARE_BOXES(*boxes, 2);
    QCOMPARE(boxes->shown.last().title, QStringLiteral("Ratio"));
}

void tst_HostileInput::manyPresses()
{
    // Good and failing presses in turn; each failure keeps the last result.
    QString lastTotal;
    for (int i = 0; i < 200; ++i) {
        // Presses 1, 4, 7 and so on fail. Press 0 is good, so lastTotal is set before the first
        // failure needs it.
        const bool good = i % 3 != 1;
        entry("txtIncome")->setText(QString::number(1000 + i));
        entry("txtMortAmt")->setText(good ? QString::number(i) : QStringLiteral("x"));
        entry("TxtExpenses")->setText(QStringLiteral("0.5"));
        calculate();
        DTI_COMPARE_BOXES(*boxes, i + 1);
        if (good) {
            // Halves of this size are exact in a float, so the total loses nothing on the way.
            // With i = 3 the total is 3.5 and the ratio 3.5 / 1003, about 0.0035: a fraction, not
            // a percentage.
            lastTotal = QLocale().toCurrencyString(i + 0.5);
            QCOMPARE(boxes->shown.last().title, QStringLiteral("Ratio"));
            QCOMPARE(window->sngTotalDebt, float(i + 0.5));
            QCOMPARE(window->dblRatio, double(float(i + 0.5)) / (1000 + i));
        } else {
            QCOMPARE(boxes->shown.last().title, QStringLiteral("Missing Mortgage"));
        }
        // Checked after failures too: at i = 4 the label must still show the 3.5 from i = 3.
        QCOMPARE(label("lblTotalDebt")->text(), lastTotal);
    }
    // Every answered box is gone, not kept behind the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A widget given to deleteLater() stays a child of the window until its DeferredDelete event
    // is handled, so those events are sent before the search.
    QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(tst_HostileInput)
#include "tst_hostile_input.moc"
