// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_test.h"
#include "window_controls.h"
#include "result_label.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Run once as it is and once at QT_SCALE_FACTOR=2.
class tst_LongResults : public WindowTest
{
    Q_OBJECT

private slots:
    void shownWholeOrMarked_data();
    void shownWholeOrMarked();
    void windowKeepsItsSize();
    void edgeOfFitting_data();
    void edgeOfFitting();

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
        QTest::mouseClick(controlOf<QPushButton>(window.get(), QStringLiteral("Command1")),
                          Qt::LeftButton);
        QVERIFY(MessageBoxCatcher::settle());
    }
};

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
    DTI_COMPARE_BOXES(*boxes, 1);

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
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString(whole).replace(QChar::Nbsp, QLatin1Char(' ')));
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

void tst_LongResults::edgeOfFitting_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<double>("fontFactor");
    QTest::addColumn<double>("beyond"); // pixels wider than the room, in the box's font
    QTest::addColumn<bool>("inDigitWidths"); // "beyond" counts digit widths, not pixels

    for (const char *box : {"lblTotalDebt", "lblRatio"}) {
        for (double fontFactor : {1.0, 1.5}) {
            for (double pixels : {-1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 1.0}) {
                QTest::addRow("%s, font x%.1f, %+.2f px", box, fontFactor, pixels)
                    << QString::fromLatin1(box) << fontFactor << pixels << false;
            }
            for (double digits : {0.25, 0.5, 1.0}) {
                QTest::addRow("%s, font x%.1f, %+.2f digit", box, fontFactor, digits)
                    << QString::fromLatin1(box) << fontFactor << digits << true;
            }
        }
    }
}

namespace {

// A result-like text (digits, separators, a few narrow letters) whose width
// in `metrics` is as near `target` as such texts come.
QString textOfWidth(const QFontMetricsF &metrics, double target)
{
    const QString tail = QStringLiteral("0,.il%");
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    QString best;
    double bestMiss = 1e9;
    const int body = std::max(0, int(target / digit) - 2);
    for (int more = 0; more <= 3; ++more) {
        const QString start = QString(body + more, QLatin1Char('8'));
        // Each tail of up to three characters: its codes in base 7, a 0
        // ending the tail.
        for (int code = 0; code < 7 * 7 * 7; ++code) {
            QString text = start;
            for (int c = code, length = 0; c > 0 && length < 3; c /= 7, ++length) {
                if (c % 7 == 0)
                    break;
                text += tail.at(c % 7 - 1);
            }
            const double miss = std::abs(metrics.horizontalAdvance(text) - target);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = text;
            }
        }
    }
    return best;
}

// The rightmost device column in which `image` differs much from
// `background` (the same image without the text), or -1.
int lastInk(const QImage &image, const QImage &background)
{
    const auto differs = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) > 96 || std::abs(qGreen(a) - qGreen(b)) > 96
            || std::abs(qBlue(a) - qBlue(b)) > 96;
    };
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb behind = x < background.width() ? background.pixel(x, y)
                                                       : background.pixel(0, y);
            if (differs(image.pixel(x, y), behind))
                return x;
        }
    }
    return -1;
}

} // namespace

// Texts from a pixel narrower than a result's room to a digit wider: each
// is drawn whole in the box's font, or smaller, or shortened, but never cut
// by the box's edge: drawn where nothing stops it, its ink still ends
// inside the frame.
void tst_LongResults::edgeOfFitting()
{
    QFETCH(QString, box);
    QFETCH(double, fontFactor);
    QFETCH(double, beyond);
    QFETCH(bool, inDigitWidths);

    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * fontFactor);
    window->setFont(font);
    ResultLabel *label = result(box.toLatin1().constData());
    const QFontMetricsF metrics(label->font());
    const QRect inside = label->contentsRect();
    const QRect textRect = label->textRect(); // inside the margin and the indent
    const double room = textRect.width();
    const double target = room
        + (inDigitWidths ? beyond * metrics.horizontalAdvance(QLatin1Char('0')) : beyond);
    const QString text = textOfWidth(metrics, target);
    const double width = metrics.horizontalAdvance(text);
    const QByteArray what = qPrintable(
        QStringLiteral("'%1', %2 px in a room of %3").arg(text).arg(width).arg(room));

    label->clear();
    const QImage empty = label->grab().toImage();
    label->setText(text);
    const QImage drawn = label->grab().toImage();
    QCOMPARE(drawn.size(), empty.size());

    const ResultLabel::Shown shown = label->shown();
    if (shown.asIs) {
        QVERIFY2(width <= room, what + " is drawn as it is");
    } else if (shown.text == text) {
        QVERIFY2(shown.font.pixelSize() < QFontInfo(label->font()).pixelSize(), what);
    } else {
        QVERIFY2(shown.text.endsWith(QChar(0x2026)) && text.startsWith(shown.text.chopped(1)),
                 what + " is shown as " + shown.text.toUtf8());
    }

    // What the box draws, drawn again with room to spare, in device pixels
    // as the screen has them: its ink ends inside the box, before the frame,
    // so nothing of it is cut; and the box draws just that ink.
    const double ratio = drawn.devicePixelRatio();
    QImage free(drawn.width() + int(200 * ratio), drawn.height(), QImage::Format_ARGB32_Premultiplied);
    free.setDevicePixelRatio(ratio);
    free.fill(label->palette().color(label->backgroundRole()));
    {
        QPainter painter(&free);
        painter.setFont(shown.font);
        painter.setPen(label->palette().color(label->foregroundRole()));
        const QRect from = textRect.adjusted(0, 0, 200, 0);
        painter.drawText(from, int(Qt::AlignLeft | Qt::AlignVCenter), shown.text);
    }
    QImage blank(1, free.height(), QImage::Format_ARGB32_Premultiplied);
    blank.fill(label->palette().color(label->backgroundRole()));
    const int edge = int((inside.right() + 1) * ratio); // the frame's first device column
    const int freeInk = lastInk(free, blank);
    QVERIFY2(freeInk >= 0, what + ": no ink");
    QVERIFY2(freeInk < edge,
             what
                 + qPrintable(
                     QStringLiteral(": ink up to column %1, the frame at %2").arg(freeInk).arg(edge)));
    const int boxInk = lastInk(drawn.copy(0, 0, edge, drawn.height()), empty);
    QVERIFY2(std::abs(boxInk - freeInk) <= 1,
             what
                 + qPrintable(
                     QStringLiteral(": the box's ink ends at %1, not %2").arg(boxInk).arg(freeInk)));
}

QTEST_MAIN(tst_LongResults)
#include "tst_long_results.moc"
