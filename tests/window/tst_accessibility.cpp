// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"
#include "message_box_catcher.h"
#include "window_test.h"
#include "window_controls.h"
#include "result_label.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Ends the run as a failure, instead of hanging it, when one call into an
// accessible interface does not come back within a second: such a call
// never ends, so there is no returning from it to report.
class Watchdog
{
public:
    // The thread is made here but started in the body, once every member exists: watch() uses the
    // mutex and flags that are declared, and so constructed, after m_thread.
    Watchdog()
        : m_thread(QThread::create([this] { watch(); }))
    {
        m_thread->start();
    }
    ~Watchdog()
    {
        {
            // watch() tests m_stop and goes to sleep while holding this mutex, so setting the flag
            // under it means the wake-up below cannot fall between the test and the sleep.
            QMutexLocker lock(&m_mutex);
            m_stop = true;
        }
        m_wake.wakeAll();
        // The thread uses the mutex, the condition and the case name, so it must have ended before
        // these members are destroyed.
        m_thread->wait();
    }

    // Names the data row for the failure line. The bytes are the watchdog's own copy, changed
    // under the lock because the watching thread prints them.
    void setCase(const QString &name)
    {
        QMutexLocker lock(&m_mutex);
        m_case = name.toUtf8();
    }

    // Runs the call on the caller's thread with the clock running and passes its answer on. The
    // lock is free during the call, or the watcher could never look at the time. The call must
    // return a value, and the two names are kept as pointers, so they must outlive it; string
    // literals do.
    template <typename Call>
    auto operator()(const char *what, const char *kind, int offset, Call &&call)
    {
        arm(what, kind, offset);
        auto answer = call();
        disarm();
        return answer;
    }

private:
    void arm(const char *what, const char *kind, int offset)
    {
        QMutexLocker lock(&m_mutex);
        m_what = what;
        m_kind = kind;
        m_offset = offset;
        // The clock restarts for every call, so the second is counted per question and not over a
        // whole row.
        m_since.start();
    }
    void disarm()
    {
        QMutexLocker lock(&m_mutex);
        // A null name means that no call is under way, which lets the test spend any time between
        // calls without ending the run.
        m_what = nullptr;
    }
    // Looks at the clock about every 100 ms until told to stop. It holds the mutex throughout
    // except inside the wait, which releases it, and that is when arm() and disarm() get their
    // turn.
    void watch()
    {
        QMutexLocker lock(&m_mutex);
        while (!m_stop) {
            // The name is tested first, since the timer has not been started before the first
            // call. With the 100 ms wait, a call that hangs ends the run roughly 1.0 to 1.1
            // seconds after it began.
            if (m_what && m_since.elapsed() > 1000) {
                std::fprintf(stderr, "FAIL! %s: %s(%d, %s) did not return within a second\n",
                             m_case.constData(), m_what, m_offset, m_kind);
                // _Exit need not write out buffered output, so the message is flushed first. It
                // also skips destructors and exit handlers, which could wait for the thread that
                // is stuck.
                std::fflush(stderr);
                std::_Exit(1);
            }
            m_wake.wait(&m_mutex, 100);
        }
    }

    std::unique_ptr<QThread> m_thread;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stop = false;
    QByteArray m_case;
    const char *m_what = nullptr;
    const char *m_kind = "";
    int m_offset = 0;
    QElapsedTimer m_since;
};

// One answer of the text interface: the characters from start up to, but not including, end. Both
// are -1 when there is no such item.
struct Item {
    QString text;
    int start;
    int end;
};

// Every kind that the interface knows; the platform bridges map their own
// (AT-SPI's word, sentence and line starts and ends) onto these.
const QList<std::pair<QAccessible::TextBoundaryType, const char *>> kinds{
    {QAccessible::CharBoundary, "character"},      {QAccessible::WordBoundary, "word"},
    {QAccessible::SentenceBoundary, "sentence"},   {QAccessible::LineBoundary, "line"},
    {QAccessible::ParagraphBoundary, "paragraph"}, {QAccessible::NoBoundary, "none"}};

// The columns of the widget, in its own coordinates, that its selection's
// highlight covers as it is drawn; first > last when there is none.
std::pair<int, int> highlightedColumns(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    const QPalette palette = widget->palette();
    const QRgb active = palette.color(QPalette::Active, QPalette::Highlight).rgb();
    const QRgb inactive = palette.color(QPalette::Inactive, QPalette::Highlight).rgb();
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == active || pixel == inactive) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    // Qt fills the highlight over whole pixels of the widget's own
    // coordinates, so that at any ratio its edges are the device pixels
    // nearest them.
    const qreal ratio = image.devicePixelRatio();
    return {qRound(first / ratio), qRound((last + 1) / ratio) - 1};
}

} // namespace

class tst_Accessibility : public WindowTest
{
    Q_OBJECT

private slots:
    void textInterface_data();
    void textInterface();
    void caretFollowsKeys_data();
    void caretFollowsKeys();
    void editedByAssistiveTechnology();
    void windowIsAWindow();
    void emptyResultsAreEmpty();
    void verdictDescribesResults_data();
    void verdictDescribesResults();

private:
    void checkCharacterPlaces(QWidget *widget, QAccessibleTextInterface *ti, const QString &text);

    // Ends the run when the control is missing, so callers use the result without a null check.
    QWidget *control(const QString &name) const { return controlOf(window.get(), name); }
    QAccessibleInterface *iface(const QString &name) const
    {
        return QAccessible::queryAccessibleInterface(control(name));
    }
    void fill(const QString &income, const QString &mortgage, const QString &expenses)
    {
        qobject_cast<QLineEdit *>(control(QStringLiteral("txtIncome")))->setText(income);
        qobject_cast<QLineEdit *>(control(QStringLiteral("txtMortAmt")))->setText(mortgage);
        qobject_cast<QLineEdit *>(control(QStringLiteral("TxtExpenses")))->setText(expenses);
    }

    Watchdog watchdog;
};

void tst_Accessibility::textInterface_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");

    // Empty text makes offset 0 the end as well as the start, "a b" has more than one word, and
    // the long total is there to outgrow the room a control has.
    const QList<std::pair<const char *, QString>> texts{
        {"empty", QString()},
        {"500", QStringLiteral("500")},
        {"German amount", QStringLiteral("1.500,50")},
        {"money", QStringLiteral("$180.50")},
        {"two words", QStringLiteral("a b")},
        {"largest total", QStringLiteral("$340,282,346,638,528,859,811,704,183,484,516,925,440.00")},
        // Egyptian pounds: Arabic digits and separators, right to left.
        {"right to left",
         QStringLiteral("\u0661\u066C\u0665\u0660\u0660\u066B\u0665\u0660 \u062C.\u0645.\u200F")},
    };
    // Each of the ten controls gets each of the seven texts, which makes 70 rows, named like
    // "lblRatio, money".
    for (const char *name : {"txtIncome", "txtMortAmt", "TxtExpenses", "Label1", "Label2", "Label3",
                             "Label4", "lblTotalDebt", "Label5", "lblRatio"}) {
        for (const auto &[label, text] : texts)
            QTest::addRow("%s, %s", name, label) << QString::fromLatin1(name) << text;
    }
}

// Every question at every offset comes back, and the answers agree: the
// item at an offset holds it, the items before and after it adjoin it, the
// items laid end to end give the whole text, and so do the attribute runs.
void tst_Accessibility::textInterface()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    watchdog.setCase(QString::fromLatin1(QTest::currentDataTag()));

    QWidget *widget = this->control(control);
    // QLabel::setText is not virtual, so a result label is looked for before a plain one: it is a
    // QLabel too, and a call through that type would pass by a setText of its own.
    if (auto *entry = qobject_cast<QLineEdit *>(widget))
        entry->setText(text);
    else if (auto *result = qobject_cast<ResultLabel *>(widget))
        result->setText(text);
    else
        qobject_cast<QLabel *>(widget)->setText(text);

    QAccessibleTextInterface *ti = QAccessible::queryAccessibleInterface(widget)->textInterface();
    QVERIFY(ti);
    // Offsets count UTF-16 units, as QString does, so they can be used directly with mid() below.
    const int length = int(text.size());
    QCOMPARE(ti->characterCount(), length);
    QCOMPARE(ti->text(0, length), text);

    // Every answer first, so that one that never comes is found before a
    // wrong one ends the test.
    struct Answers {
        QAccessible::TextBoundaryType kind;
        QByteArray where;
        int offset;
        Item at, before, after;
    };
    QList<Answers> answers;
    for (const auto &[kind, kindName] : kinds) {
        // Covers -1, which stands for the end of the text, and length + 1, which is past it. For
        // "500" that is 6 offsets, and with 6 kinds and 3 functions it makes 108 questions.
        for (int offset = -1; offset <= length + 1; ++offset) {
            const auto ask = [&, kind = kind, kindName = kindName](const char *what, auto function) {
                return watchdog(what, kindName, offset, [&] {
                    Item item;
                    item.text = (ti->*function)(offset, kind, &item.start, &item.end);
                    return item;
                });
            };
            answers.append({kind, QByteArray(kindName) + " at " + QByteArray::number(offset),
                            offset, ask("textAtOffset", &QAccessibleTextInterface::textAtOffset),
                            ask("textBeforeOffset", &QAccessibleTextInterface::textBeforeOffset),
                            ask("textAfterOffset", &QAccessibleTextInterface::textAfterOffset)});
        }
    }

    for (const auto &[kind, here, offset, at, before, after] : answers) {
        // From here -1 is judged by the same rules as the offset at the end.
        const int position = offset == -1 ? length : offset;
        // This is length + 1 alone, where there must be no item of any kind.
        if (position > length) {
            for (const Item &none : {at, before, after}) {
                QVERIFY2(none.text.isEmpty() && none.start == -1 && none.end == -1, here);
            }
            continue;
        }
        // At the end of the text an item may be empty or be the last one, so position == at.end is
        // allowed there. Anywhere else the next check wants the character itself inside. In "a b"
        // by character, offset 1 must give 1 to 2, with 0 to 1 before it and 2 to 3 after it.
        QVERIFY2(at.start <= position && position <= at.end, here);
        QVERIFY2(position == length || position < at.end, here); // a character is never left out
        QCOMPARE(at.text, text.mid(at.start, at.end - at.start));
        // Having no item before is right just where this one starts the text; otherwise the two
        // must touch, with no gap or overlap.
        if (before.start == -1) {
            QVERIFY2(at.start == 0, here);
        } else {
            QVERIFY2(before.start < before.end && before.end == at.start, here);
            QCOMPARE(before.text, text.mid(before.start, before.end - before.start));
        }
        // The same rule on the other side: nothing may follow only when this item reaches the end.
        if (after.start == -1) {
            QVERIFY2(at.end == length, here);
        } else {
            QVERIFY2(after.start == at.end && after.start < after.end, here);
            QCOMPARE(after.text, text.mid(after.start, after.end - after.start));
        }
    }

    for (const auto &[kind, kindName] : kinds) {
        const QByteArray where = QByteArray(kindName) + " at ";
        // Item after item from the start, up to and with the last one.
        QString joined;
        for (int from = 0; from < length;) {
            const Item item = watchdog("textAtOffset", kindName, from, [&] {
                Item i;
                i.text = ti->textAtOffset(from, kind, &i.start, &i.end);
                return i;
            });
            // Stricter than above, as each item must start exactly where the last one ended. The
            // end > from half also keeps the loop moving, since a failure returns from the test.
            QVERIFY2(item.start == from && item.end > from, where + QByteArray::number(from));
            joined += item.text;
            from = item.end;
        }
        QCOMPARE(joined, text);
    }

    for (int offset = -1; offset <= length + 1; ++offset) {
        // Starting from 0 shows that a -1 checked below was set by the call and not left over. The
        // attributes themselves are not compared, just the run they apply to.
        int start = 0;
        int end = 0;
        watchdog("attributes", "runs", offset, [&] { return ti->attributes(offset, &start, &end); });
        const int position = offset == -1 ? length : offset;
        const QByteArray here = "attributes at " + QByteArray::number(offset);
        if (position > length) {
            QVERIFY2(start == -1 && end == -1, here);
            continue;
        }
        QVERIFY2(start <= position && position <= end, here);
        QVERIFY2(position == length || position < end, here); // the run holds the character
    }
    int covered = 0;
    while (covered < length) {
        int start = 0;
        int end = 0;
        watchdog("attributes", "runs", covered, [&] { return ti->attributes(covered, &start, &end); });
        // A run may start before the place asked about, but it must reach beyond it, or this loop
        // would not advance.
        QVERIFY2(start <= covered && end > covered, "attribute runs stop short of the end");
        covered = end;
    }
    // Catches a run that goes too far: with length 3, an end of 4 passes the check in the loop and
    // fails here.
    QCOMPARE(covered, length);

    // Comes last because it changes the focus and the selection. A failed check in it returns from
    // the helper alone, so nothing here may depend on its success.
    checkCharacterPlaces(widget, ti, text);
}

// Each character's rectangle is where the control draws it, and a point in
// it is that character. Where the control lets text be selected, its
// highlight is the truth: it covers a selected character as drawn (a
// result drawn shrunk or shortened highlights all that it shows).
void tst_Accessibility::checkCharacterPlaces(QWidget *widget, QAccessibleTextInterface *ti,
                                             const QString &text)
{
    const int length = int(text.size());
    for (int offset : {-1, length, length + 1}) {
        const QByteArray here = "characterRect at " + QByteArray::number(offset);
        QVERIFY2(
            watchdog("characterRect", "rect", offset, [&] { return ti->characterRect(offset); }).isEmpty(),
            here);
    }
    // No caret over the highlight: an entry that has had the focus goes on
    // drawing its caret (over the highlight's last column, where the caret
    // rounds down) unless it is read-only, which moves no text.
    widget->clearFocus();
    auto *entry = qobject_cast<QLineEdit *>(widget);
    if (entry)
        entry->setReadOnly(true);
    auto *result = qobject_cast<ResultLabel *>(widget);
    auto *label = qobject_cast<QLabel *>(widget);
    const bool selectable = entry || (label->textInteractionFlags() & Qt::TextSelectableByMouse);
    const bool asIs = !result || result->shown().asIs;
    const QRect shown(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const auto select = [&](int start, int count) {
        if (entry)
            entry->setSelection(start, count);
        else
            label->setSelection(start, count);
    };

    for (int i = 0; i < length; ++i) {
        const QByteArray here = "character " + QByteArray::number(i);
        // An entry scrolls to show the selected character as it draws
        // itself, and its rectangles follow what it last drew.
        std::pair<int, int> highlight;
        if (selectable && asIs) {
            select(i, 1);
            highlight = highlightedColumns(widget);
        }
        const QRect rect = watchdog("characterRect", "rect", i, [&] { return ti->characterRect(i); });
        if (!asIs && i >= result->shown().text.size())
            break; // shortened: the characters past what it shows have no place
        QVERIFY2(rect.height() > 0, here);
        if (rect.width() < 4 || !shown.contains(rect))
            continue; // too narrow to point into, or out of sight
        // Either half of a character is that character, not the caret
        // place nearest the point.
        for (const int x : {rect.left() + rect.width() / 4, rect.right() - rect.width() / 4}) {
            const QPoint point(x, rect.center().y());
            QCOMPARE(watchdog("offsetAtPoint", "point", i, [&] { return ti->offsetAtPoint(point); }),
                     i);
        }
        if (selectable && asIs) {
            const auto [first, last] = highlight;
            const QRect inWidget(widget->mapFromGlobal(rect.topLeft()), rect.size());
            QVERIFY2(first == inWidget.left() && last == inWidget.right(),
                     here + " drawn in columns " + QByteArray::number(first) + "-"
                         + QByteArray::number(last) + ", its rectangle "
                         + QByteArray::number(inWidget.left()) + "-"
                         + QByteArray::number(inWidget.right()));
        }
    }

    if (selectable && !asIs && length > 0) {
        select(0, length);
        const auto [first, last] = highlightedColumns(widget);
        const QRect from = ti->characterRect(0);
        const QRect to = ti->characterRect(int(result->shown().text.size()) - 1);
        const int left = widget->mapFromGlobal(from.topLeft()).x();
        const int right = widget->mapFromGlobal(to.topRight()).x();
        QVERIFY2(first == left && last == right,
                 "shown text drawn in columns " + QByteArray::number(first) + "-"
                     + QByteArray::number(last) + ", its rectangles " + QByteArray::number(left)
                     + "-" + QByteArray::number(right));
    }
}

void tst_Accessibility::caretFollowsKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("left"); // what the entry holds then
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart"); // -1: nothing selected
    QTest::addColumn<int>("selectionEnd");

    QTest::newRow("typed") << "1500" << QKeySequence() << "1500" << 4 << -1 << -1;
    QTest::newRow("Home") << "1500" << QKeySequence(QStringLiteral("Home")) << "1500" << 0 << -1 << -1;
    QTest::newRow("Left twice") << "1500" << QKeySequence(QStringLiteral("Left, Left")) << "1500"
                                << 2 << -1 << -1;
    QTest::newRow("Backspace inside")
        << "1500" << QKeySequence(QStringLiteral("Left, Backspace")) << "150" << 2 << -1 << -1;
    QTest::newRow("German amount, Home and Right twice")
        << "1.500,50" << QKeySequence(QStringLiteral("Home, Right, Right")) << "1.500,50" << 2 << -1
        << -1;
    QTest::newRow("Shift+Left twice")
        << "1500" << QKeySequence(QStringLiteral("Shift+Left, Shift+Left")) << "1500" << 2 << 2 << 4;
    QTest::newRow("Shift+Home") << "30.5" << QKeySequence(QStringLiteral("Shift+Home")) << "30.5"
                                << 0 << 0 << 4;
    QTest::newRow("Right out of a selection")
        << "30.5" << QKeySequence(QStringLiteral("Shift+Home, Right")) << "30.5" << 1 << -1 << -1;
}

// Where the caret is after each key, as assistive technology asks: the
// caret's offset, the character at it and before it (offset -2 stands for
// the caret), and what is selected. Orca reads these on every caret move.
void tst_Accessibility::caretFollowsKeys()
{
    QFETCH(QString, typed);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, left);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);

    auto *entry = qobject_cast<QLineEdit *>(control(QStringLiteral("txtMortAmt")));
    entry->setFocus();
    QTest::keyClicks(entry, typed);
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(entry, keys[i].key(), keys[i].keyboardModifiers());
    QCOMPARE(entry->text(), left);
    QCOMPARE(entry->cursorPosition(), caret);

    QAccessibleTextInterface *ti = QAccessible::queryAccessibleInterface(entry)->textInterface();
    QCOMPARE(ti->cursorPosition(), caret);
    int start = 0;
    int end = 0;
    QCOMPARE(ti->textAtOffset(-2, QAccessible::CharBoundary, &start, &end), left.mid(caret, 1));
    QCOMPARE(start, caret);
    QCOMPARE(end, std::min(caret + 1, int(left.size())));
    const QString before = ti->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &end);
    QCOMPARE(before, caret > 0 ? left.mid(caret - 1, 1) : QString());
    QCOMPARE(end, caret > 0 ? caret : -1);

    QCOMPARE(ti->selectionCount(), selectionStart == -1 ? 0 : 1);
    ti->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end),
             selectionStart == -1 ? std::pair(0, 0) : std::pair(selectionStart, selectionEnd));
}

// What assistive technology changes (a braille display's routing keys, a
// screen reader's commands) lands in the entry and the result as asked.
void tst_Accessibility::editedByAssistiveTechnology()
{
    auto *entry = qobject_cast<QLineEdit *>(control(QStringLiteral("txtIncome")));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(entry);
    QAccessibleTextInterface *ti = iface->textInterface();
    QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
    QVERIFY(ti && edit);

    iface->setText(QAccessible::Value, QStringLiteral("1500"));
    QCOMPARE(entry->text(), QStringLiteral("1500"));
    ti->setCursorPosition(1);
    QCOMPARE(entry->cursorPosition(), 1);
    ti->setSelection(0, 1, 3);
    QCOMPARE(entry->selectedText(), QStringLiteral("50"));
    ti->removeSelection(0);
    QVERIFY(!entry->hasSelectedText());
    ti->addSelection(0, 4);
    QCOMPARE(entry->selectedText(), QStringLiteral("1500"));
    edit->insertText(1, QStringLiteral(","));
    QCOMPARE(entry->text(), QStringLiteral("1,500"));
    edit->replaceText(0, 1, QStringLiteral("2"));
    QCOMPARE(entry->text(), QStringLiteral("2,500"));
    edit->deleteText(1, 2);
    QCOMPARE(entry->text(), QStringLiteral("2500"));

    // A result has no caret of its own: the end of its selection stands for it.
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    QTest::mouseClick(qobject_cast<QPushButton *>(control(QStringLiteral("Command1"))), Qt::LeftButton);
    QVERIFY(MessageBoxCatcher::settle());
    auto *result = qobject_cast<QLabel *>(control(QStringLiteral("lblTotalDebt")));
    QAccessibleTextInterface *rti = QAccessible::queryAccessibleInterface(result)->textInterface();
    QCOMPARE(rti->cursorPosition(), 0);
    rti->setSelection(0, 1, 4);
    QCOMPARE(result->selectedText(), QStringLiteral("180"));
    QCOMPARE(rti->cursorPosition(), 4);
    QCOMPARE(rti->selectionCount(), 1);
    rti->removeSelection(0);
    QVERIFY(!result->hasSelectedText());
    QCOMPARE(rti->selectionCount(), 0);
}

void tst_Accessibility::windowIsAWindow()
{
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Debt-to-Income Ratio"));
    // Counts the window's direct accessible children, so adding or removing a control there means
    // changing this number.
    QCOMPARE(main->childCount(), 13);
}

// An empty result is read as nothing, not as its caption; the caption still
// labels it, and a shown result is named and valued by its text.
void tst_Accessibility::emptyResultsAreEmpty()
{
    const QList<std::pair<QString, QString>> results{
        {QStringLiteral("lblTotalDebt"), QStringLiteral("Label4")},
        {QStringLiteral("lblRatio"), QStringLiteral("Label5")}};
    // The comparisons return from this lambda and not from the test: after a failure the later
    // steps still run, with the test already marked as failed.
    const auto check = [&](bool empty) {
        for (const auto &[name, captionName] : results) {
            QAccessibleInterface *result = iface(name);
            QAccessibleInterface *caption = iface(captionName);
            const QString shown = qobject_cast<QLabel *>(control(name))->text();
            QCOMPARE(shown.isEmpty(), empty);
            QCOMPARE(result->role(), QAccessible::StaticText);
            QCOMPARE(result->text(QAccessible::Name), shown);
            QCOMPARE(result->text(QAccessible::Value), shown);
            QCOMPARE(result->textInterface()->text(0, int(shown.size())), shown);
            QVERIFY(result->text(QAccessible::Description).isEmpty());
            QVERIFY(result->state().readOnly);
            // A result may take the focus in some other way, such as by a click, but must not be a
            // stop for the Tab key.
            QVERIFY(!result->state().focusable || !(control(name)->focusPolicy() & Qt::TabFocus));
            // Interfaces are compared by address, which works because QAccessible keeps one for
            // each object. The relation must hold in the empty state as well.
            const auto labelledBy = result->relations(QAccessible::Label);
            QVERIFY2(std::any_of(labelledBy.begin(), labelledBy.end(),
                                 [caption](const auto &rel) { return rel.first == caption; }),
                     qPrintable(name));
            QCOMPARE(caption->text(QAccessible::Name),
                     qobject_cast<QLabel *>(control(captionName))->text());
        }
    };
    check(true);
    fill(QStringLiteral("500"), QStringLiteral("150"), QStringLiteral("30.5"));
    QTest::mouseClick(qobject_cast<QPushButton *>(control(QStringLiteral("Command1"))), Qt::LeftButton);
    // The verdict box is answered from the event loop, so the results are looked at after it has
    // closed.
    QVERIFY(MessageBoxCatcher::settle());
    check(false);
    // Takes the window from filled back to empty, so the last check covers results that have been
    // cleared and not just ones never set.
    qobject_cast<QPushButton *>(control(QStringLiteral("Command2")))->click();
    check(true);
}

void tst_Accessibility::verdictDescribesResults_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("mortgage");
    QTest::addColumn<QString>("expenses");
    QTest::addColumn<QString>("description");

    // 150 + 30.5 = 180.50, and 180.50 / 500 = 0.361, shown as 36.10%.
    QTest::newRow("too high") << "en_US"
                              << "500"
                              << "150"
                              << "30.5"
                              << "Total Debt $180.50, Debt to Income Ratio 36.10%";
    // The dot groups digits here, so the income is five thousand: 1500.50 + 300 = 1800.50, and
    // 1800.50 / 5000 = 0.3601. The sum is shown with a no-break space before the euro sign.
    QTest::newRow("German settings")
        << "de_DE"
        << "5.000"
        << "1.500,50"
        << "300"
        << "Total Debt 1.800,50\u00A0\u20AC, Debt to Income Ratio 36,01%";
    // Without an income a box still appears, as the test below expects exactly one, but it has no
    // results to describe.
    QTest::newRow("missing income") << "en_US"
                                    << ""
                                    << "150"
                                    << "30.5"
                                    << "";
}

// A screen reader reads the verdict box's description with its text: that
// is where the user hears the results, while the box shows what it did.
void tst_Accessibility::verdictDescribesResults()
{
    QFETCH(QString, locale);
    QFETCH(QString, income);
    QFETCH(QString, mortgage);
    QFETCH(QString, expenses);
    QFETCH(QString, description);

    struct Heard : QObject {
        QList<std::pair<QString, QString>> boxes; // value, description
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (auto *box = qobject_cast<QMessageBox *>(watched); box && event->type() == QEvent::Show) {
                QAccessibleInterface *i = QAccessible::queryAccessibleInterface(box);
                boxes.append({i->text(QAccessible::Value), i->text(QAccessible::Description)});
            }
            return false;
        }
    } heard;
    qApp->installEventFilter(&heard);

    QLocale::setDefault(QLocale(locale));
    fill(income, mortgage, expenses);
    QTest::mouseClick(qobject_cast<QPushButton *>(control(QStringLiteral("Command1"))), Qt::LeftButton);
    QVERIFY(MessageBoxCatcher::settle());
    qApp->removeEventFilter(&heard);

    QCOMPARE(heard.boxes.size(), 1);
    DTI_COMPARE_BOXES(*boxes, 1);
    QCOMPARE(heard.boxes.first().first, boxes->shown.first().text);
    QCOMPARE(heard.boxes.first().second, description);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
