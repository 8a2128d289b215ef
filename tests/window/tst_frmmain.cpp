// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_entry.h"
#include "frmMain.h"
#include "locale_symbols.h"
#include "message_box_catcher.h"
#include "window_test.h"
#include "window_controls.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

// Drives the main window with simulated keys and clicks, then checks its texts, focus, message
// boxes, layout and accessibility. Qt Test runs a slot once for each row that the slot with the
// same name plus _data supplies. The private helpers find controls by name and type into whatever
// has the focus; key() and press() also wait for an opened box to be answered before the test goes
// on. The window and the record of boxes are inherited, and the box count runs on through a test,
// so a second box is checked as 2. Amounts written with a dollar sign need a US English default
// locale when the slot starts, except where the slot sets its own.
class tst_frmMain : public WindowTest
{
    Q_OBJECT

private slots:
    void startState();
    void tabCycle();
    void keysInEntriesPressNothing_data();
    void keysInEntriesPressNothing();
    void keysOnFocusedButton_data();
    void keysOnFocusedButton();
    void missingEntryKeepsResults_data();
    void missingEntryKeepsResults();
    void verdicts_data();
    void verdicts();
    void resultsInLocaleSymbols_data();
    void resultsInLocaleSymbols();
    void clear();
    void clearOnEmptyWindow();
    void endsProgram_data();
    void endsProgram();
    void geometryAtScaleOne();
    void layoutForLargerText_data();
    void layoutForLargerText();
    void accessibleNames();

private:
    // The tests use the result without checking it, so a name must match the control's object name
    // exactly, including case: it is TxtExpenses but txtIncome.
    template <typename T>
    T *child(const char *name) const
    {
        return controlOf<T>(window.get(), QLatin1String(name));
    }
    QLineEdit *entry(const char *name) const { return child<QLineEdit>(name); }
    QLabel *label(const char *name) const { return child<QLabel>(name); }
    QPushButton *button(const char *name) const { return child<QPushButton>(name); }
    // Types into whatever has the focus, as the keyboard does; a key of
    // another script brings its character as its text.
    void type(const QString &text)
    {
        // The focus widget is looked up again for each character, so the text follows the focus if
        // a key moves it. keyClick() with a char covers ASCII only; other characters, such as
        // Arabic digits or a no-break space used for grouping, are sent as the text of an event
        // with no known key.
        for (QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(window->focusWidget(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, window->focusWidget(), Qt::Key_unknown,
                                    QString(c), {});
        }
    }
    // Each waits for any box it opened to be answered.
    void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        // The key goes to the focus widget, not to the window, so that widget decides first what
        // the key does. A failed QVERIFY in a helper returns from the helper alone: the failure is
        // recorded, but the calling slot carries on.
        QTest::keyClick(window->focusWidget(), k, m);
        QVERIFY(MessageBoxCatcher::settle());
    }
    // Sets the texts directly, without key events and without moving the focus. Tests that depend
    // on real typing use type() instead.
    void fill(const QString &income, const QString &mortgage, const QString &expenses);
    void press(const char *name)
    {
        // A real mouse click, so the button can take the focus as it would for a user. Tests that
        // must leave the focus alone call click() on the button instead.
        QTest::mouseClick(button(name), Qt::LeftButton);
        QVERIFY(MessageBoxCatcher::settle());
    }
    QString focused() const
    {
        // QWidget::focusWidget() names the child that has, or would get, the focus inside this
        // window, so the answer does not depend on the window being the active one. With no such
        // child the result is an empty string.
        return window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
};

void tst_frmMain::fill(const QString &income, const QString &mortgage, const QString &expenses)
{
    entry("txtIncome")->setText(income);
    entry("txtMortAmt")->setText(mortgage);
    entry("TxtExpenses")->setText(expenses);
}

void tst_frmMain::startState()
{
    QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Debt-to-Income Ratio"));
    QVERIFY(window->isWindow());
    // A QDialog closes on Escape and passes Return to its default button.
    // keysInEntriesPressNothing() expects neither, so the window must be a plain top-level widget.
    QVERIFY(!window->inherits("QDialog"));
    QCOMPARE(window->sngTotalDebt, 0.0f);
    QCOMPARE(window->dblRatio, 0.0);

    const QList<std::pair<const char *, const char *>> captions{{"Label1", "Monthly Income"},
                                                                {"Label2", "Monthly Mortgage Amount"},
                                                                {"Label3", "Total Monthly Expenses"},
                                                                {"Label4", "Total Debt"},
                                                                {"Label5", "Debt to Income Ratio"}};
    for (const auto &[name, text] : captions) {
        QCOMPARE(label(name)->text(), QLatin1String(text));
        QCOMPARE(label(name)->focusPolicy(), Qt::NoFocus);
    }
    for (const char *name : {"Label1", "Label2", "Label3"})
        QVERIFY(label(name)->alignment() & Qt::AlignRight);
    for (const char *name : {"Label4", "Label5"})
        QVERIFY(label(name)->alignment() & Qt::AlignLeft);

    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"}) {
        QVERIFY(entry(name)->text().isEmpty());
        // QLineEdit stops at 32767 characters by default, so this passes only if the window raises
        // the limit itself.
        QVERIFY(entry(name)->maxLength() > 1'000'000);
        // With no validator any text can be entered, letters included; bad input is reported when
        // Command1 is pressed, as missingEntryKeepsResults() checks.
        QVERIFY(!entry(name)->validator());
        QVERIFY(!entry(name)->isReadOnly());
    }
    for (const char *name : {"lblTotalDebt", "lblRatio"}) {
        QLabel *result = label(name);
        QVERIFY(result->text().isEmpty());
        QCOMPARE(result->frameShape(), QFrame::Box);
        QCOMPARE(result->lineWidth(), 1);
        QCOMPARE(result->textInteractionFlags(), Qt::TextSelectableByMouse);
        // Selecting text by mouse may give a label click focus, which is allowed. Tab focus is
        // not, since it would add a stop to the order that tabCycle() expects.
        QVERIFY(!(result->focusPolicy() & Qt::TabFocus));
    }
    const QList<std::pair<const char *, const char *>> buttons{
        {"Command1", "Calculate"}, {"Command2", "Clear"}, {"Command3", "Close"}};
    for (const auto &[name, text] : buttons) {
        QCOMPARE(button(name)->text(), QLatin1String(text));
        QVERIFY(!button(name)->isDefault());
    }
    QCOMPARE(focused(), QStringLiteral("txtIncome"));

    // Typing without a click first shows that the initial focus really accepts input, beyond being
    // reported by name.
    type(QStringLiteral("500"));
    QCOMPARE(entry("txtIncome")->text(), QStringLiteral("500"));
}

void tst_frmMain::tabCycle()
{
    const QStringList order{QStringLiteral("txtIncome"),   QStringLiteral("txtMortAmt"),
                            QStringLiteral("TxtExpenses"), QStringLiteral("Command1"),
                            QStringLiteral("Command2"),    QStringLiteral("Command3")};
    // Starts from txtIncome, so the first Tab must reach order[1]. At i = 6 the modulo gives 0,
    // which checks the wrap from Command3 back to txtIncome.
    for (int i = 1; i <= order.size(); ++i) {
        key(Qt::Key_Tab);
        QCOMPARE(focused(), order.at(i % order.size()));
    }
    // The forward loop ended on txtIncome, so the first Shift+Tab must wrap backwards to Command3
    // (i = 5) and the last must arrive at txtIncome again.
    for (int i = order.size() - 1; i >= 0; --i) {
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focused(), order.at(i));
    }
}

void tst_frmMain::keysInEntriesPressNothing_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Escape") << Qt::Key_Escape;
}

void tst_frmMain::keysInEntriesPressNothing()
{
    QFETCH(Qt::Key, key);
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"}) {
        entry(name)->setFocus();
        // The fetched variable hides the method of the same name, hence the explicit this.
        this->key(key);
        QCOMPARE(focused(), QLatin1String(name));
    }
    // Each button would leave its own trace: Command1 a box and a total, Command2 empty entries,
    // Command3 a closed window. The checks from here to the end rule out all three.
    DTI_COMPARE_BOXES(*boxes, 0);
    QVERIFY(label("lblTotalDebt")->text().isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(entry("txtIncome")->text(), QStringLiteral("500"));
}

void tst_frmMain::keysOnFocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Space") << Qt::Key_Space;
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
}

void tst_frmMain::keysOnFocusedButton()
{
    QFETCH(Qt::Key, key);
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    // The same key is tried on two buttons: Command1 must calculate (150 + 30.5 = 180.50) and
    // Command2 must then empty the entries. Return and Enter have to work like Space even though
    // the window is not a dialog.
    button("Command1")->setFocus();
    this->key(key);
    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(label("lblTotalDebt")->text(), QStringLiteral("$180.50"));

    button("Command2")->setFocus();
    this->key(key);
    QVERIFY(entry("txtIncome")->text().isEmpty());
}

void tst_frmMain::missingEntryKeepsResults_data()
{
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("focus");

    // With several entries missing only the income is reported, so the income is checked first and
    // checking stops at the first problem.
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "Missing Income"
                               << "Please enter your monthly income"
                               << "txtIncome";
    QTest::newRow("income removed") << ""
                                    << "150"
                                    << "30.5"
                                    << "Missing Income"
                                    << "Please enter your monthly income"
                                    << "txtIncome";
    // Text that is not a number counts as missing, not as invalid, and gets the same prompt as an
    // empty entry.
    QTest::newRow("mortgage letters") << "500"
                                      << "abc"
                                      << "30.5"
                                      << "Missing Mortgage"
                                      << "Please enter the mortgage amount"
                                      << "txtMortAmt";
    QTest::newRow("expenses empty") << "500"
                                    << "150"
                                    << ""
                                    << "Missing Expenses"
                                    << "Please enter your total monthly expenses"
                                    << "TxtExpenses";
    // Zero is a number, so it is not reported as missing, but the ratio divides by the income.
    // Zero expenses are accepted, as the next row shows by getting past them to the total.
    QTest::newRow("income zero") << "0"
                                 << "150"
                                 << "30.5"
                                 << "Invalid Income"
                                 << "The monthly income must not be zero"
                                 << "txtIncome";
    // 1e39 fits in a double but not in the float that holds the total, whose largest value is
    // about 3.4e38. The focus goes to the mortgage, not to the income.
    QTest::newRow("total too large") << "500"
                                     << "1e39"
                                     << "0"
                                     << "Invalid Amount"
                                     << "The total debt is too large to calculate"
                                     << "txtMortAmt";
}

void tst_frmMain::missingEntryKeepsResults()
{
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QString, focus);

    // A good press first, so that there are results to keep.
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.49"));
    press("Command1");
    DTI_COMPARE_BOXES(*boxes, 1);
    const QString total = label("lblTotalDebt")->text();
    const QString ratio = label("lblRatio")->text();
    // The public members are kept along with the label texts, because a failed calculation must
    // change neither what is shown nor what is stored.
    const float sng = window->sngTotalDebt;
    const double dbl = window->dblRatio;

    fill(income, mortgage, expenses);
    // Moves the focus off Command1, where the first press left it. The focus recorded behind the
    // second box then comes from the second press.
    entry("TxtExpenses")->setFocus();
    press("Command1");

    // One box from the good press and exactly one from the bad one: a bad entry gives a single
    // prompt and no verdict after it.
    DTI_COMPARE_BOXES(*boxes, 2);
    const auto &box = boxes->shown.last();
    // While the box is open the window still shows the earlier results; the
    // focus moves only once the box has closed.
    const MessageBoxCatcher::Behind behind{total,    ratio,    income,
                                           mortgage, expenses, QStringLiteral("Command1")};
    QCOMPARE(box.behind, behind);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, prompt);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(box.modal);
    QCOMPARE(box.parent, window.get());

    QCOMPARE(focused(), focus);
    QCOMPARE(label("lblTotalDebt")->text(), total);
    QCOMPARE(label("lblRatio")->text(), ratio);
    QCOMPARE(window->sngTotalDebt, sng);
    QCOMPARE(window->dblRatio, dbl);
}

void tst_frmMain::verdicts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<float>("sng");
    QTest::addColumn<QString>("verdict");

    // The wording shows which side of the goal a ratio fell on. The first two rows lie one cent
    // apart to pin that edge.
    const QString good = QStringLiteral(
        "Good, your debt to income ratio is below the desired goal");
    const QString high = QStringLiteral("Sorry, your debt to income ratio is too high.");
    // 180.5 / 500 = 0.361, which already counts as too high: the goal itself is not good enough.
    QTest::newRow("at the goal") << "en_US"
                                 << "500"
                                 << "150"
                                 << "30.5"
                                 << "$180.50"
                                 << "36.10%" << 180.5f << high;
    // 180.49 / 500 = 0.36098, which is shown as 36.10% just like the row above but gets the good
    // verdict. The decision must therefore use the unrounded ratio, not the displayed one.
    QTest::newRow("below the goal") << "en_US"
                                    << "500"
                                    << "150"
                                    << "30.49"
                                    << "$180.49"
                                    << "36.10%" << 180.49f << good;
    // Here the point groups digits and the comma marks decimals: 1.500,50 + 300 is 1800.5, and
    // 1800.5 / 5000 = 0.3601. Read the US way, 5.000 would be an income of five. The total ends in
    // a no-break space and the euro sign.
    QTest::newRow("German settings") << "de_DE"
                                     << "5.000"
                                     << "1.500,50"
                                     << "300"
                                     << "1.800,50\u00A0\u20AC"
                                     << "36,01%" << 1800.5f << good;
}

void tst_frmMain::verdicts()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, total);
    QFETCH(QString, ratio);
    QFETCH(float, sng);
    QFETCH(QString, verdict);

    // The window already exists at this point, so the rows pass only if it uses the default locale
    // in force when the button is pressed, not one remembered from its construction.
    QLocale::setDefault(QLocale(locale));
    // Typed as a user types them, Tab between the boxes.
    type(income);
    key(Qt::Key_Tab);
    type(mortgage);
    key(Qt::Key_Tab);
    type(expenses);
    press("Command1");

    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(boxes->shown.first().title, QStringLiteral("Ratio"));
    QCOMPARE(boxes->shown.first().text, verdict);
    QCOMPARE(boxes->shown.first().icon, QMessageBox::NoIcon);
    QCOMPARE(boxes->shown.first().buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(boxes->shown.first().modal);
    // The results are on screen before the verdict opens over them.
    const MessageBoxCatcher::Behind behind{total,    ratio,    income,
                                           mortgage, expenses, QStringLiteral("Command1")};
    QCOMPARE(boxes->shown.first().behind, behind);
    QCOMPARE(label("lblTotalDebt")->text(), total);
    QCOMPARE(label("lblRatio")->text(), ratio);
    QCOMPARE(window->sngTotalDebt, sng);
    // The stored ratio is a fraction, 0.361 for 36.10%, and is computed from the total after it
    // was narrowed to float. Dividing a double total instead would differ slightly for 180.49,
    // which a float cannot hold exactly.
    QCOMPARE(window->dblRatio, double(sng) / QLocale(locale).toDouble(income));
    // A verdict moves no focus: it stays on the button pressed.
    QCOMPARE(focused(), QStringLiteral("Command1"));
}

void tst_frmMain::resultsInLocaleSymbols_data()
{
    QTest::addColumn<QString>("locale");
    // Right to left and left to right; Latin digits and those of other
    // scripts; percent signs, minus signs and separators of their own.
    for (const char *name :
         {"en_US", "de_DE",  "fr_FR", "de_CH",      "sv_SE", "nb_NO", "ru_RU", "pl_PL",
          "tr_TR", "en_IN",  "hi_IN", "mr_IN",      "ne_NP", "bn_BD", "as_IN", "sat_IN",
          "my_MM", "dz_BT",  "th_TH", "km_KH",      "zh_CN", "ja_JP", "ko_KR", "ar_EG",
          "ar_SA", "ar_MA",  "ar_DZ", "ar_TN",      "fa_IR", "ps_AF", "ur_PK", "sd_PK",
          "ks_IN", "ckb_IQ", "he_IL", "uz_Arab_AF", "es_ES", "pt_PT", "sq_AL", "ee_GH"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Amounts typed as the locale writes them; what the window shows, and what
// the verdict tells a screen reader, is written in the locale's own symbols,
// its digits grouped as the locale groups them.
void tst_frmMain::resultsInLocaleSymbols()
{
    QFETCH(QString, locale);
    const QLocale here(locale);
    QLocale::setDefault(here);
    // toString() writes the grouping separators too, in en_US 5,000,000, so the entries must
    // accept amounts exactly as the locale prints them. The amounts are large enough to need
    // grouping in the displayed total as well.
    type(here.toString(5000000.0, 'f', 0));
    key(Qt::Key_Tab);
    type(here.toString(1234567.0, 'f', 0));
    key(Qt::Key_Tab);
    type(here.toString(30.5));
    press("Command1");

    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(boxes->shown.first().title, QStringLiteral("Ratio"));
    const QString total = label("lblTotalDebt")->text();
    const QString ratio = label("lblRatio")->text();
    // Any character found not to belong to the locale is reported with its code points, since
    // stray marks and look-alike digits are hard to tell apart in a log.
    for (const QString &text : {total, ratio}) {
        const QString foreign = shown::foreignCharacters(text, here);
        QVERIFY2(
            foreign.isEmpty(),
            qPrintable(
                QStringLiteral("%1 holds %2 (%3)").arg(text, foreign, shown::codePoints(foreign))));
    }
    QVERIFY2(shown::groupedEvenly(total, here), qPrintable(total));
    QVERIFY2(ratio.endsWith(here.percent()), qPrintable(ratio));
    // 1,234,567 + 30.5 = 1,234,597.5, and divided by 5,000,000 that is 0.2469195, so 24.69 with
    // two decimals. The locale's percent sign can be longer than one character, so its own size is
    // cut off.
    QCOMPARE(ratio.chopped(here.percent().size()), here.toString(24.69, 'f', 2));
    const QString description = boxes->shown.first().description;
    // Only the end is compared: the total, then the ratio with its caption, in the same symbols as
    // on the labels. Whatever introduces them is left open.
    QVERIFY2(description.endsWith(QStringLiteral(" %1, Debt to Income Ratio %2").arg(total, ratio)),
             qPrintable(description));
}

void tst_frmMain::clear()
{
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    press("Command1");
    entry("txtMortAmt")->setFocus();
    button("Command2")->click(); // pressed without taking the focus
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"})
        QVERIFY(entry(name)->text().isEmpty());
    QVERIFY(label("lblTotalDebt")->text().isEmpty());
    QVERIFY(label("lblRatio")->text().isEmpty());
    QCOMPARE(focused(), QStringLiteral("txtMortAmt"));
    // Clearing empties the entries and labels only; the stored total of 150 + 30.5 remains until
    // another calculation replaces it.
    QCOMPARE(window->sngTotalDebt, 180.5f); // the values stay
    DTI_COMPARE_BOXES(*boxes, 1);

    // Pressing again shows that the cleared entries count as missing and that the values still
    // stored are not used in their place.
    press("Command1");
    DTI_COMPARE_BOXES(*boxes, 2);
    QCOMPARE(boxes->shown.last().title, QStringLiteral("Missing Income"));
}

void tst_frmMain::clearOnEmptyWindow()
{
    // Comparing whole images catches any visible change, not just those in the texts the other
    // tests read.
    const QImage before = window->grab().toImage();
    button("Command2")->click();
    QCOMPARE(window->grab().toImage(), before);
    QCOMPARE(focused(), QStringLiteral("txtIncome"));
    DTI_COMPARE_BOXES(*boxes, 0);
}

void tst_frmMain::endsProgram_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Close button") << true;
    QTest::newRow("window frame") << false;
}

void tst_frmMain::endsProgram()
{
    QFETCH(bool, byButton);
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    // A zero timer fires only once an event loop is running, so the window is closed from inside
    // the exec() below. Closing it earlier would leave exec() with nothing to end it but the
    // failsafe.
    QTimer::singleShot(0, window.get(), [this, byButton] {
        if (byButton)
            press("Command3");
        else
            window->close();
    });
    // A failsafe only: the loop ends at once when the program ends.
    QTimer::singleShot(10'000, qApp, [] { QCoreApplication::exit(1); });
    // The exit code tells the two endings apart: 0 when closing the window ended the program, 1
    // when the failsafe did.
    QCOMPARE(QApplication::exec(), 0);
    // Filled entries must not lead to a question before closing, whichever way the window is
    // closed.
    DTI_COMPARE_BOXES(*boxes, 0);
}

namespace {

// Each control's place in the client area as the design gives it, in twips,
// and the pixels that makes at 15 twips to a pixel.
struct DesignPlace {
    const char *name;
    QRect twips;
    QRect pixels;
};

// Every twip value divides evenly by 15, so the pixel column is exact: Label1 is 720 / 15 = 48
// from the left and 1575 / 15 = 105 wide. Keep the two columns in step when a control moves, as
// geometryAtScaleOne() reads the pixels and layoutForLargerText() the twips.
const QList<DesignPlace> designPlaces{
    //               twips: left top width height    pixels at scale 1
    {"Label1", {720, 240, 1575, 255}, {48, 16, 105, 17}},
    {"Label2", {240, 720, 2055, 255}, {16, 48, 137, 17}},
    {"Label3", {240, 1200, 2055, 255}, {16, 80, 137, 17}},
    {"txtIncome", {2520, 240, 1335, 285}, {168, 16, 89, 19}},
    {"txtMortAmt", {2520, 720, 1335, 285}, {168, 48, 89, 19}},
    {"TxtExpenses", {2520, 1200, 1335, 285}, {168, 80, 89, 19}},
    {"Label4", {840, 1800, 1455, 255}, {56, 120, 97, 17}},
    {"lblTotalDebt", {2520, 1800, 1335, 255}, {168, 120, 89, 17}},
    {"Label5", {360, 2280, 1935, 255}, {24, 152, 129, 17}},
    {"lblRatio", {2520, 2280, 1335, 255}, {168, 152, 89, 17}},
    {"Command1", {480, 3120, 1200, 375}, {32, 208, 80, 25}},
    {"Command2", {2400, 3120, 1200, 375}, {160, 208, 80, 25}},
    {"Command3", {1320, 3720, 1200, 375}, {88, 248, 80, 25}},
};
const QSize clientTwips(4155, 4560);
const QSize clientPixels(277, 304);

// Twips at a scale, allowing the one pixel that rounding may move an edge.
bool nearScaled(const QRect &actual, const QRect &twips, double scale)
{
    // The expected value stays fractional and is not rounded first. At scale 1.25 a width of 1575
    // twips is 131.25 pixels, so 131 and 132 pass and 130 does not.
    const auto px = [scale](int t) { return t * scale / 15.0; };
    return std::abs(actual.left() - px(twips.left())) <= 1
        && std::abs(actual.top() - px(twips.top())) <= 1
        && std::abs(actual.width() - px(twips.width())) <= 1
        && std::abs(actual.height() - px(twips.height())) <= 1;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

void tst_frmMain::geometryAtScaleOne()
{
    // A font small enough for the design's own sizes.
    QFont small = QApplication::font();
    // The font is set in pixels, so its size does not vary with the screen's resolution, and it
    // must be set before the scale and geometry are read.
    small.setPixelSize(9);
    window->setFont(small);
    QCOMPARE(window->layoutScale(), 1.0);
    QCOMPARE(window->size(), clientPixels);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    for (const auto &place : designPlaces)
        QCOMPARE(child<QWidget>(place.name)->geometry(), place.pixels);
}

void tst_frmMain::layoutForLargerText_data()
{
    QTest::addColumn<double>("fontFactor");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("font twice as large") << 2.0;
    QTest::newRow("font three times as large") << 3.0;
}

void tst_frmMain::layoutForLargerText()
{
    QFETCH(double, fontFactor);
    QFont font = QApplication::font();
    // Needs an application font sized in points, because pointSizeF() returns -1 for one sized in
    // pixels.
    font.setPointSizeF(font.pointSizeF() * fontFactor);
    window->setFont(font);
    const double scale = window->layoutScale();
    // Small text never shrinks the design below its original size. The exact scale depends on the
    // font, so it is read from the window and the geometry is checked against it.
    QVERIFY(scale >= 1.0);

    // The whole design grows by one factor, the window with it.
    const QSize client = window->size();
    // At scale 2, for example, the client area should be 4155 * 2 / 15 = 554 by 4560 * 2 / 15 =
    // 608 pixels, give or take one.
    QVERIFY2(
        std::abs(client.width() - clientTwips.width() * scale / 15) <= 1
            && std::abs(client.height() - clientTwips.height() * scale / 15) <= 1,
        qPrintable(
            QStringLiteral("window %1x%2 at scale %3").arg(client.width()).arg(client.height()).arg(scale)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const QRect clientArea(QPoint(0, 0), client);
    for (qsizetype i = 0; i < designPlaces.size(); ++i) {
        const auto &place = designPlaces.at(i);
        // geometry() is relative to the parent widget, so these comparisons hold as long as the
        // controls sit directly on the window.
        const QRect here = child<QWidget>(place.name)->geometry();
        QVERIFY2(nearScaled(here, place.twips, scale),
                 qPrintable(
                     QStringLiteral("%1 at %2, scale %3").arg(place.name, describe(here)).arg(scale)));
        QVERIFY2(clientArea.contains(here),
                 qPrintable(QStringLiteral("%1 at %2 is outside the window's %3x%4")
                                .arg(place.name, describe(here))
                                .arg(client.width())
                                .arg(client.height())));
        // Comparing only with earlier entries covers each pair once and never a control with
        // itself. The one-pixel tolerance alone would not rule out an overlap.
        for (qsizetype j = 0; j < i; ++j) {
            const auto &other = designPlaces.at(j);
            QVERIFY2(!here.intersects(child<QWidget>(other.name)->geometry()),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(place.name, other.name)));
        }
    }

    // No caption or button text is cut off, and each box is tall enough for a line.
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"}) {
        const QLabel *caption = label(name);
        // The text is measured with the label's own font and compared with the area inside its
        // frame and margins, which is where it is drawn.
        const QRect needed = caption->fontMetrics().boundingRect(caption->text());
        QVERIFY2(needed.width() <= caption->contentsRect().width(), name);
        QVERIFY2(caption->fontMetrics().height() <= caption->contentsRect().height(), name);
    }
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        const QPushButton *b = button(name);
        // The style reserves this space around a button's text, so the text must fit in the width
        // that remains, not in the full width.
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin);
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + margin <= b->width(), name);
        QVERIFY2(b->fontMetrics().height() < b->height(), name);
    }
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses", "lblTotalDebt", "lblRatio"}) {
        const QWidget *w = child<QWidget>(name);
        // The minimum size hint includes the frame, so this asks for more than the bare height of
        // the text.
        QVERIFY2(w->minimumSizeHint().height() <= w->height(), name);
    }
}

// Each entry's caption reaches assistive technology once, empty or filled:
// as the caption that labels it, and as its own name only where the
// platform names fields by no relation.
void tst_frmMain::accessibleNames()
{
    const QList<std::tuple<const char *, const char *, const char *>> entries{
        {"txtIncome", "Label1", "Monthly Income"},
        {"txtMortAmt", "Label2", "Monthly Mortgage Amount"},
        {"TxtExpenses", "Label3", "Total Monthly Expenses"}};
    // Run once with empty entries and once with filled ones, because what has been typed must not
    // alter the name or the relation.
    const auto checkEntries = [&] {
        for (const auto &[name, captionName, caption] : entries) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry(name));
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name),
                     window::entryNamedByRelation ? QString() : QLatin1String(caption));
            QAccessibleInterface *label = QAccessible::queryAccessibleInterface(
                this->label(captionName));
            QCOMPARE(label->text(QAccessible::Name), QLatin1String(caption));
            const auto labelledBy = iface->relations(QAccessible::Label);
            // Qt keeps one interface per object, so comparing pointers is enough to recognise the
            // caption. The count must be exactly one: none leaves the entry without a label, and
            // two could have it read out twice.
            QVERIFY2(std::count_if(labelledBy.begin(), labelledBy.end(),
                                   [label](const auto &rel) { return rel.first == label; })
                         == 1,
                     name);
        }
    };
    checkEntries();

    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    checkEntries();
    press("Command1");
    const QList<std::tuple<const char *, const char *, QString>> results{
        {"lblTotalDebt", "Label4", QStringLiteral("$180.50")},
        {"lblRatio", "Label5", QStringLiteral("36.10%")}};
    for (const auto &[name, captionName, shown] : results) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label(name));
        QVERIFY(iface);
        // A result may be exposed as the label's name or as its value; either one lets a screen
        // reader read it. The caption must be linked as well, or the amount would be read without
        // saying what it is.
        QVERIFY(iface->text(QAccessible::Name) == shown || iface->text(QAccessible::Value) == shown);
        QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(label(captionName));
        const auto labelledBy = iface->relations(QAccessible::Label);
        QVERIFY2(std::any_of(labelledBy.begin(), labelledBy.end(),
                             [caption](const auto &rel) { return rel.first == caption; }),
                 name);
    }
}

// Creates the QApplication that the widgets need and that endsProgram() runs, then calls the test
// slots. The .moc file is included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(tst_frmMain)
#include "tst_frmmain.moc"
