// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <functional>

// Records each message box when it is shown, with what the window behind it
// shows at that moment, then answers it from the event loop (by its OK
// button unless a test says otherwise) as a user would, so that tests never
// wait a fixed time for one.
class MessageBoxCatcher : public QObject
{
public:
    // What the window under the box shows while the box is open.
    struct Behind {
        QString totalDebt, ratio; // the two results
        QString income, mortgage, expenses; // the three entries
        QString focus; // the control the window gives the focus back to
        bool operator==(const Behind &) const = default;
    };
    struct Shown {
        QString title;
        QString text;
        QString description; // what a screen reader reads with the text
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> buttons;
        bool modal;
        QWidget *parent;
        Behind behind;
    };

    // The window's controls as they stand now (empty texts for a window
    // without them).
    static Behind behind(const QWidget *window)
    {
        const auto text = [window](const char *name) {
            if (!window)
                return QString();
            if (auto *label = window->findChild<QLabel *>(QLatin1String(name)))
                return label->text();
            if (auto *entry = window->findChild<QLineEdit *>(QLatin1String(name)))
                return entry->text();
            return QString();
        };
        const QWidget *focus = window ? window->focusWidget() : nullptr;
        return {text("lblTotalDebt"), text("lblRatio"),    text("txtIncome"),
                text("txtMortAmt"),   text("TxtExpenses"), focus ? focus->objectName() : QString()};
    }

    MessageBoxCatcher() { qApp->installEventFilter(this); }

    // A box returns at once, and is pressed OK from the event loop: this
    // runs it until every box is answered and what follows the answer has
    // run. False if a box is still open.
    static bool settle()
    {
        for (int i = 0; i < 1000 && QApplication::activeModalWidget(); ++i)
            QCoreApplication::processEvents();
        return !QApplication::activeModalWidget();
    }
    ~MessageBoxCatcher() override { qApp->removeEventFilter(this); }

    QList<Shown> shown;
    // Each box shown, by its title and text, for a failure's message: a
    // count alone does not say what the other box was.
    QByteArray described(qsizetype expected) const
    {
        QStringList boxes;
        for (const Shown &box : shown)
            boxes.append(QStringLiteral("'%1' (%2)").arg(box.title, box.text));
        return QStringLiteral("%1 box(es) shown, not %2: %3")
            .arg(shown.size())
            .arg(expected)
            .arg(boxes.isEmpty() ? QStringLiteral("none") : boxes.join(QStringLiteral(", ")))
            .toUtf8();
    }
    // How each box is answered, once it is shown; null: its OK button.
    std::function<void(QMessageBox *)> answer;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        QList<QMessageBox::StandardButton> buttons;
        for (QAbstractButton *button : box->buttons())
            buttons.append(box->standardButton(button));
        shown.append({box->windowTitle(), box->text(), box->accessibleDescription(), box->icon(),
                      buttons, box->isModal(), box->parentWidget(), behind(box->parentWidget())});
        QMetaObject::invokeMethod(
            box,
            [this, box] {
                if (answer)
                    answer(box);
                else if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                    ok->click();
                else
                    box->reject(); // a box without OK fails the test, but must not hang it
            },
            Qt::QueuedConnection);
        return false;
    }
};

// As many boxes shown as expected; a failure names each of them.
#define DTI_COMPARE_BOXES(catcher, expected)                                                       \
  QVERIFY2((catcher).shown.size() == (expected), (catcher).described(expected).constData())

// Lets a failed comparison print both sides.
inline char *toString(const MessageBoxCatcher::Behind &b)
{
    const QString text = QStringLiteral("results '%1' '%2', entries '%3' '%4' '%5', focus %6")
                             .arg(b.totalDebt, b.ratio, b.income, b.mortgage, b.expenses, b.focus);
    return qstrdup(text.toUtf8().constData());
}
