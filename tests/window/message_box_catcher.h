// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>

// Records each message box when it is shown, then presses its OK button as
// a user would, so that tests never wait a fixed time for one.
class MessageBoxCatcher : public QObject
{
public:
    struct Shown {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QList<QMessageBox::StandardButton> buttons;
        bool modal;
        QWidget *parent;
    };

    MessageBoxCatcher() { qApp->installEventFilter(this); }
    ~MessageBoxCatcher() override { qApp->removeEventFilter(this); }

    QList<Shown> shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (!box || event->type() != QEvent::Show)
            return false;
        QList<QMessageBox::StandardButton> buttons;
        for (QAbstractButton *button : box->buttons())
            buttons.append(box->standardButton(button));
        shown.append({box->windowTitle(), box->text(), box->icon(), buttons,
                      box->isModal(), box->parentWidget()});
        QMetaObject::invokeMethod(box, [box] {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject(); // a box without OK fails the test, but must not hang it
        }, Qt::QueuedConnection);
        return false;
    }
};
