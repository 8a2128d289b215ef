// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "message_box_catcher.h"
#include "open_window.h"
#include "window_controls.h"
#include "result_label.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Run once as it is and once at QT_SCALE_FACTOR=2.
class tst_LongResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownWholeOrMarked_data();
    void shownWholeOrMarked();
    void windowKeepsItsSize();

private:
    ResultLabel *result(const char *name) const
    {
        return controlOf<ResultLabel>(window.get(), QLatin1String(name));
    }
    void calculate(const QString &income, const QString &mortgage, const QString &expenses)
    {
        controlOf<QLineEdit>(window.get(), QStringLiteral("txtIncome"))->setText(income);
        controlOf<QLineEdit>(window.get(), QStringLiteral("txtMortAmt"))->setText(mortgage);
        controlOf<QLineEdit>(window.get(), QStringLiteral("TxtExpenses"))->setText(expenses);
        QTest::mouseClick(controlOf<QPushButton>(window.get(), QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(MessageBoxCatcher::settle());
    }

    std::unique_ptr<frmMain> window;
    std::unique_ptr<MessageBoxCatcher> boxes;
};

void tst_LongResults::init()
{
    QVERIFY(openWindow(window, boxes));
}

void tst_LongResults::cleanup()
{
    closeWindow(window, boxes);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setFont(QFont());
}

void tst_LongResults::shownWholeOrMarked_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<double>("fontFactor");

    const struct {
        const char *name, *locale, *income, *mortgage, *total, *ratio;
    } cases[] = {
        {"short", "en_US", "500", "180.5", "$180.50", "36.10%"},
        {"tiny income", "en_US", "0.0001", "123456789", "$123,456,792.00", "123,456,792,000,000.00%"},
        {"seven digits", "en_US", "5000000", "1234567", "$1,234,567.00", "24.69%"},
        {"largest total", "en_US", "1", "3.4e38",
         "$339,999,995,214,436,424,907,732,413,799,364,296,704.00",
         "33,999,999,521,443,642,490,773,241,379,936,429,670,400.00%"},
        {"German, tiny income", "de_DE", "0,0001", "123456789", "123.456.792,00\u00A0\u20AC",
         "123.456.792.000.000,00%"},
        {"German, largest total", "de_DE", "1", "340000000000000000000000000000000000000",
         "339.999.995.214.436.424.907.732.413.799.364.296.704,00\u00A0\u20AC",
         "33.999.999.521.443.642.490.773.241.379.936.429.670.400,00%"},
    };
    for (const auto &c : cases) {
        for (double fontFactor : {1.0, 2.0}) {
            QTest::addRow("%s, %s font", c.name, fontFactor == 1.0 ? "default" : "double")
                << c.locale << c.income << c.mortgage << c.total << c.ratio << fontFactor;
        }
    }
}

// Each result shows its whole text, at the box's font or smaller but never
// below the least size, or else a beginning of it that ends in "…"; it keeps
// its place; its tooltip and accessible value are the whole text, and a
// click and Copy take the whole text.
void tst_LongResults::shownWholeOrMarked()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, total);
    QFETCH(QString, ratio);
    QFETCH(double, fontFactor);

    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * fontFactor);
    window->setFont(font);
    const QSize windowSize = window->size();
    const QRect totalPlace = result("lblTotalDebt")->geometry();
    const QRect ratioPlace = result("lblRatio")->geometry();

    QLocale::setDefault(QLocale(locale));
    calculate(income, mortgage, QStringLiteral("0"));
    QCOMPARE(boxes->shown.size(), 1);

    QCOMPARE(window->size(), windowSize);
    QCOMPARE(result("lblTotalDebt")->geometry(), totalPlace);
    QCOMPARE(result("lblRatio")->geometry(), ratioPlace);

    for (const auto &[name, whole] : {std::pair{"lblTotalDebt", total}, std::pair{"lblRatio", ratio}}) {
        ResultLabel *label = result(name);
        QCOMPARE(label->text(), whole);
        QCOMPARE(label->toolTip(), whole);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(iface->text(QAccessible::Value), whole);
        QCOMPARE(iface->text(QAccessible::Name), whole);

        const ResultLabel::Shown shown = label->shown();
        // QLabel keeps half an "x" between a framed box and its text; a
        // text made to fit keeps it at both ends.
        const QRect box = label->contentsRect();
        const int indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        const int room = box.width() - (shown.asIs ? indent : 2 * indent);
        QVERIFY2(QFontMetricsF(shown.font).horizontalAdvance(shown.text) <= room, name);
        QVERIFY2(QFontMetricsF(shown.font).height() <= box.height(), name);
        // Readable: three quarters of the box's font at least, and 9 pixels.
        const int own = QFontInfo(label->font()).pixelSize();
        const int drawn = QFontInfo(shown.font).pixelSize();
        QVERIFY2(drawn <= own && drawn >= own * 0.75 && drawn >= std::min(9, own), name);
        if (shown.text != whole) {
            QVERIFY2(shown.text.endsWith(QChar(0x2026)), qPrintable(shown.text));
            QVERIFY2(whole.startsWith(shown.text.chopped(1)), qPrintable(shown.text));
            QVERIFY2(shown.text.size() > 4, qPrintable(shown.text)); // still says something
        }
        QCOMPARE(shown.asIs, shown.text == whole && shown.font == label->font());

        QGuiApplication::clipboard()->clear();
        label->setSelection(0, 0);
        if (shown.asIs)
            label->setSelection(0, int(whole.size()));
        else
            QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QCOMPARE(label->selectedText(), whole);
        QTest::keySequence(label, QKeySequence::Copy);
        // Qt's copy from a label gives a no-break space as a plain one.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(whole).replace(QChar::Nbsp, QLatin1Char(' ')));
    }
}

// A long result does not make the window grow when its font changes: the
// table is scaled for the captions and entries, never for a result.
void tst_LongResults::windowKeepsItsSize()
{
    QFont large = QApplication::font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    window->setFont(large);
    const double scale = window->layoutScale();
    const QSize size = window->size();

    window->setFont(QFont());
    calculate(QStringLiteral("1"), QStringLiteral("3.4e38"), QStringLiteral("0"));
    window->setFont(large);
    QCOMPARE(window->layoutScale(), scale);
    QCOMPARE(window->size(), size);
}

QTEST_MAIN(tst_LongResults)
#include "tst_long_results.moc"
