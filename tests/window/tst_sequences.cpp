// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window used as people use it: one action after another, each box
// answered in any of the ways a user answers it. What is shown after each
// step follows from the last good calculation since the last Clear, and
// nothing else.
#include "frmMain.h"
#include "message_box_catcher.h"
#include "native_window.h"
#include "window_test.h"
#include "window_controls.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// One step of a session: amounts typed and Calculate pressed, or Clear.
// After it: the box it showed (no title: none), the two results, and where
// the focus is once the box is answered.
struct Step {
    bool clear = false;
    QString income, mortgage, expenses;
    QString title;
    QString total, ratio;
    QString focus;
};

Step calculate(const char *income, const char *mortgage, const char *expenses, const char *title,
               const char16_t *total, const char16_t *ratio, const char *focus = "Command1")
{
    return {false,
            QString::fromUtf8(income),
            QString::fromUtf8(mortgage),
            QString::fromUtf8(expenses),
            QString::fromLatin1(title),
            QString::fromUtf16(total),
            QString::fromUtf16(ratio),
            QString::fromLatin1(focus)};
}

Step clear()
{
    return {true, {}, {}, {}, {}, {}, {}, QStringLiteral("Command2")};
}

const char *const ratioTitle = "Ratio";

// The ways a user presses Calculate.
enum class Press { Click, Return, ScreenReader };

// The ways a user answers a box.
enum class Answer {
    ClickOk,
    Return,
    Enter,
    Space,
    Escape,
    TitleBarClose,
    AltF4,
    ScreenReaderPress
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Press)

class tst_Sequences : public WindowTest
{
    Q_OBJECT

private slots:
    void sessions_data();
    void sessions();
    void answers_data();
    void answers();

private:
    QLineEdit *entry(const QString &name) const { return controlOf<QLineEdit>(window.get(), name); }
    QLabel *label(const char *name) const
    {
        return controlOf<QLabel>(window.get(), QLatin1String(name));
    }
    QPushButton *button(const char *name) const
    {
        return controlOf<QPushButton>(window.get(), QLatin1String(name));
    }
    QString focused() const
    {
        return window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
    // Replaces what an entry holds as a user does: click in it, select it
    // all, type over it (or delete it).
    void retype(const QString &name, const QString &text)
    {
        QLineEdit *box = entry(name);
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keySequence(box, QKeySequence::SelectAll);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QCOMPARE(box->text(), text);
    }
    void checkResult(const char *name, const QString &shown, const QByteArray &where);
};

// A result box shows, offers on hover and tells a screen reader the same
// text, whatever came before it.
void tst_Sequences::checkResult(const char *name, const QString &shown, const QByteArray &where)
{
    QLabel *result = label(name);
    const QByteArray what = where + ", " + name;
    QVERIFY2(result->text() == shown, what + ": shows " + result->text().toUtf8());
    QVERIFY2(result->toolTip() == shown, what + ": tooltip " + result->toolTip().toUtf8());
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(result);
    QVERIFY2(iface->text(QAccessible::Value) == shown,
             what + ": value " + iface->text(QAccessible::Value).toUtf8());
    QVERIFY2(iface->text(QAccessible::Name) == shown,
             what + ": name " + iface->text(QAccessible::Name).toUtf8());
}

void tst_Sequences::sessions_data()
{
    QTest::addColumn<QList<Step>>("steps");

    // Each good calculation shows the verdict box, "Ratio", whichever
    // side of the goal it falls.
    const char *verdict = ratioTitle;
    QTest::newRow("two calculations in a row")
        << QList<Step>{calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"),
                       calculate("1000", "100", "50", verdict, u"$150.00", u"15.00%")};
    QTest::newRow("three, each ratio different")
        << QList<Step>{calculate("500", "150", "30.49", verdict, u"$180.49", u"36.10%"),
                       calculate("200", "150", "30.5", verdict, u"$180.50", u"90.25%"),
                       calculate("2000", "150", "30.5", verdict, u"$180.50", u"9.03%")};
    QTest::newRow("same total, other income")
        << QList<Step>{calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"),
                       calculate("1000", "150", "30.5", verdict, u"$180.50", u"18.05%")};
    QTest::newRow("long result, then a short one") << QList<Step>{
        calculate("0.0001", "123456789", "0", verdict, u"$123,456,792.00", u"123,456,792,000,000.00%"),
        calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%")};
    QTest::newRow("negative, then positive")
        << QList<Step>{calculate("1000", "-200", "50", verdict, u"($150.00)", u"-15.00%"),
                       calculate("1000", "200", "50", verdict, u"$250.00", u"25.00%")};
    QTest::newRow("Calculate, Clear, Calculate")
        << QList<Step>{calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"), clear(),
                       calculate("", "", "", "Missing Income", u"", u"", "txtIncome"),
                       calculate("1000", "100", "50", verdict, u"$150.00", u"15.00%")};
    QTest::newRow("Clear twice") << QList<Step>{
        calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"), clear(), clear()};
    QTest::newRow("a missing entry after a good result") << QList<Step>{
        calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"),
        calculate("500", "", "30.5", "Missing Mortgage", u"$180.50", u"36.10%", "txtMortAmt"),
        calculate("500", "150", "x", "Missing Expenses", u"$180.50", u"36.10%", "TxtExpenses"),
        calculate("1000", "150", "30.5", verdict, u"$180.50", u"18.05%")};
    QTest::newRow("each failure after a good result") << QList<Step>{
        calculate("1000", "100", "50", verdict, u"$150.00", u"15.00%"),
        calculate("", "100", "50", "Missing Income", u"$150.00", u"15.00%", "txtIncome"),
        calculate("0", "100", "50", "Invalid Income", u"$150.00", u"15.00%", "txtIncome"),
        calculate("1000", "3.5e38", "0", "Invalid Amount", u"$150.00", u"15.00%", "txtMortAmt"),
        calculate("1e-308", "1", "0", "Invalid Income", u"$150.00", u"15.00%", "txtIncome")};
    QTest::newRow("a failure after Clear keeps the boxes empty")
        << QList<Step>{calculate("500", "150", "30.5", verdict, u"$180.50", u"36.10%"), clear(),
                       calculate("500", "", "", "Missing Mortgage", u"", u"", "txtMortAmt")};
}

// After each step the results, their tooltips and what a screen reader
// reads of them are those of the last good calculation since the last
// Clear; each verdict describes its own results, and the window behind a
// box shows them already.
void tst_Sequences::sessions()
{
    QFETCH(QList<Step>, steps);

    // Each box is answered once it is the active window, as a user reads it
    // first; answered before that, a window system may still be giving it
    // the focus when it closes.
    boxes->answer = [](QMessageBox *) {};
    QString lastTotal;
    QString lastRatio;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        const QByteArray where = "step " + QByteArray::number(i + 1);
        const qsizetype shownBefore = boxes->shown.size();
        if (step.clear) {
            QTest::mouseClick(button("Command2"), Qt::LeftButton);
        } else {
            retype(QStringLiteral("txtIncome"), step.income);
            retype(QStringLiteral("txtMortAmt"), step.mortgage);
            retype(QStringLiteral("TxtExpenses"), step.expenses);
            QTest::mouseClick(button("Command1"), Qt::LeftButton);
        }
        if (!step.title.isEmpty()) {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(QTest::qWaitForWindowActive(box));
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            QTRY_VERIFY(!QApplication::activeModalWidget());
            if (!QApplication::activeWindow())
                window->activateWindow(); // as a window system does; offscreen has none
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }

        DTI_COMPARE_BOXES(*boxes, shownBefore + (step.title.isEmpty() ? 0 : 1));
        if (!step.title.isEmpty()) {
            const MessageBoxCatcher::Shown &box = boxes->shown.last();
            QVERIFY2(box.title == step.title, where + ": " + box.title.toUtf8());
            QCOMPARE(box.behind.totalDebt, step.total);
            QCOMPARE(box.behind.ratio, step.ratio);
            const QString description = step.title == QLatin1String(ratioTitle)
                ? QStringLiteral("%1 %2, %3 %4")
                      .arg(label("Label4")->text(), step.total, label("Label5")->text(), step.ratio)
                : QString();
            QVERIFY2(box.description == description,
                     where + ": described as " + box.description.toUtf8());
        }
        checkResult("lblTotalDebt", step.total, where);
        checkResult("lblRatio", step.ratio, where);
        QVERIFY2(focused() == step.focus, where + ": focus on " + focused().toUtf8());
        if (step.clear) {
            for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses"})
                QVERIFY2(entry(QLatin1String(name))->text().isEmpty(), where + ": " + name);
        } else if (step.title == QLatin1String(ratioTitle)) {
            lastTotal = step.total;
            lastRatio = step.ratio;
        }
    }
    // The window holds the values of the last good calculation, Clear or not.
    if (!lastTotal.isEmpty()) {
        QCOMPARE(QLocale().toCurrencyString(window->sngTotalDebt), lastTotal);
        QCOMPARE(QLocale().toString(window->dblRatio * 100, 'f', 2) + QLocale().percent(), lastRatio);
    }
}

void tst_Sequences::answers_data()
{
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Press>("press");

    const struct {
        const char *name, *income, *mortgage, *expenses, *title, *focus;
    } kinds[] = {
        {"missing income", "", "150", "30.5", "Missing Income", "txtIncome"},
        {"missing mortgage", "500", "x", "30.5", "Missing Mortgage", "txtMortAmt"},
        {"missing expenses", "500", "150", "", "Missing Expenses", "TxtExpenses"},
        {"zero income", "0", "150", "30.5", "Invalid Income", "txtIncome"},
        {"income too small", "1e-308", "1", "0", "Invalid Income", "txtIncome"},
        {"total too large", "500", "3.5e38", "0", "Invalid Amount", "txtMortAmt"},
        // A verdict moves no focus: it goes back to the button pressed.
        {"verdict too high", "500", "150", "30.5", "Ratio", "Command1"},
        {"verdict good", "500", "150", "30.49", "Ratio", "Command1"},
    };
    const std::pair<const char *, Answer> answers[] = {
        {"OK clicked", Answer::ClickOk}, {"Return", Answer::Return},
        {"Enter", Answer::Enter},        {"Space", Answer::Space},
        {"Escape", Answer::Escape},      {"title bar's close", Answer::TitleBarClose},
        {"Alt+F4", Answer::AltF4},       {"a screen reader's press", Answer::ScreenReaderPress},
    };
    for (const auto &kind : kinds) {
        for (const auto &[how, answer] : answers) {
            for (const auto &[pressed, press] :
                 {std::pair{"", Press::Click}, std::pair{", Calculate by Return", Press::Return},
                  std::pair{", Calculate by a screen reader", Press::ScreenReader}}) {
                // Each way of answering after a click; after the other
                // presses, one way of each kind: a button, a key, the frame.
                if (press != Press::Click && answer != Answer::ClickOk && answer != Answer::Escape
                    && answer != Answer::TitleBarClose)
                    continue;
                QTest::addRow("%s, %s%s", kind.name, how, pressed)
                    << QString::fromLatin1(kind.income) << QString::fromLatin1(kind.mortgage)
                    << QString::fromLatin1(kind.expenses) << QString::fromLatin1(kind.title)
                    << QString::fromLatin1(kind.focus) << answer << press;
            }
        }
    }
}

// Every way of answering every box closes it, and the focus then goes
// where that box sends it; the window takes typing there at once.
void tst_Sequences::answers()
{
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(Answer, answer);
    QFETCH(Press, press);

    boxes->answer = [](QMessageBox *) {}; // left open for the test to answer
    entry(QStringLiteral("txtIncome"))->setText(income);
    entry(QStringLiteral("txtMortAmt"))->setText(mortgage);
    entry(QStringLiteral("TxtExpenses"))->setText(expenses);
    switch (press) {
    case Press::Click:
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        break;
    case Press::Return:
        // Tab from the last entry to Calculate, then Return.
        entry(QStringLiteral("TxtExpenses"))->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Command1"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        break;
    case Press::ScreenReader: {
        // Its press action, which moves no focus: it stays in the entry.
        entry(QStringLiteral("TxtExpenses"))->setFocus();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button("Command1"));
        QVERIFY(iface && iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        if (focus == QLatin1String("Command1"))
            focus = QStringLiteral("TxtExpenses");
        break;
    }
    }

    QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    QCOMPARE(box->windowTitle(), title);
    QVERIFY(QTest::qWaitForWindowActive(box));
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok);
    // Keys go where the system sends them: to the box's focused control.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(ok));
    QWindow *boxWindow = box->windowHandle();
    QVERIFY(!nativeWindow::here() || nativeWindow::waitUntilInFront(boxWindow));

    switch (answer) {
    case Answer::ClickOk:
        QTest::mouseClick(ok, Qt::LeftButton);
        break;
    case Answer::Return:
        QTest::keyClick(boxWindow, Qt::Key_Return);
        break;
    case Answer::Enter:
        QTest::keyClick(boxWindow, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Answer::Space:
        QTest::keyClick(boxWindow, Qt::Key_Space);
        break;
    case Answer::Escape:
        QTest::keyClick(boxWindow, Qt::Key_Escape);
        break;
    case Answer::ScreenReaderPress: {
        // The OK button's press action, as assistive technology calls it.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(ok);
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
    }
    case Answer::TitleBarClose:
        if (nativeWindow::here()) {
            QVERIFY(nativeWindow::closeFromTitleBar(boxWindow));
            break;
        }
        // The window system's close request, as its close button sends it.
        boxWindow->close();
        break;
    case Answer::AltF4:
        if (nativeWindow::here()) {
            // The keys themselves, to the box in the foreground: the system
            // turns them into the close request.
            QVERIFY(nativeWindow::pressAltF4(boxWindow));
            break;
        }
        // Elsewhere Alt+F4 belongs to the window manager, which answers it
        // with the same close request as the close button: the keys reach
        // the program only where none took them.
        QTest::keyClick(boxWindow, Qt::Key_F4, Qt::AltModifier);
        if (QApplication::activeModalWidget() == box)
            boxWindow->close();
        break;
    }

    QTRY_VERIFY(!QApplication::activeModalWidget());
    DTI_COMPARE_BOXES(*boxes, 1);
    // The focus moves as the box closes, not some time later.
    QCOMPARE(focused(), focus);
    // A window system gives the window back its activation; the offscreen
    // platform has none to do it.
    if (!QApplication::activeWindow())
        window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(controlOf(window.get(), focus)));
    if (auto *typedInto = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        QTest::keyClick(window->windowHandle(), Qt::Key_End);
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        QVERIFY(typedInto->text().endsWith(u'7'));
    }
}

QTEST_MAIN(tst_Sequences)
#include "tst_sequences.moc"
