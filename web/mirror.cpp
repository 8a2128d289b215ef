// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window in a browser page: Qt for WebAssembly draws it on a canvas and
// tells assistive technology nothing, so this reports the main window and
// its message boxes to the page (web/page.js), which mirrors them as
// elements with roles and names. It finds the window and its controls by
// their object names and kinds only: the window code knows nothing of it.
#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>

namespace {

constexpr auto mainWindowName = "frmMain";

// What a control is for the page; captions are not controls of their own
// but name the control they are the buddy of, as on the desktop.
QString roleOf(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w))
        return QStringLiteral("entry");
    if (qobject_cast<const QPushButton *>(w))
        return QStringLiteral("button");
    if (qobject_cast<const QLabel *>(w))
        return QStringLiteral("result");
    return {};
}

QString buttonName(const QAbstractButton *b)
{
    QString text = b->text();
    return text.remove(QLatin1Char('&'));
}

class Mirror : public QObject
{
public:
    static Mirror &instance()
    {
        static Mirror *mirror = new Mirror(qApp);
        return *mirror;
    }

    // A control of the window or of the open box, pressed or focused from
    // the page (by a screen reader's "activate", or a click on its element).
    void press(const QString &name)
    {
        if (QAbstractButton *button = findButton(name))
            button->click();
    }
    void focus(const QString &name)
    {
        if (!m_window)
            return;
        if (auto *w = m_window->findChild<QWidget *>(name); w && w->focusPolicy() != Qt::NoFocus)
            w->setFocus(Qt::OtherFocusReason);
    }

private:
    explicit Mirror(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Quit:
            // Close, or the window closed: the program ends here, and the
            // page says so in place of a window that would stay drawn.
            ended();
            break;
        case QEvent::Show:
            if (!m_window && watched->objectName() == QLatin1String(mainWindowName)
                && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                attach(static_cast<QWidget *>(watched));
            scheduleSync();
            break;
        case QEvent::Hide:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::Paint:
            scheduleSync();
            break;
        default:
            break;
        }
        return false;
    }

    void attach(QWidget *window)
    {
        // Qt for WebAssembly shows a main window full screen, which here
        // is the canvas: the page makes the canvas the window's size.
        m_window = window;
    }

    QAbstractButton *findButton(const QString &name) const
    {
        if (name.startsWith(QLatin1String("box:"))) {
            if (!m_box)
                return nullptr;
            const auto buttons = m_box->buttons();
            const int i = name.mid(4).toInt();
            return i >= 0 && i < buttons.size() ? buttons[i] : nullptr;
        }
        return m_window ? m_window->findChild<QPushButton *>(name) : nullptr;
    }

    // Changes come in bursts (a key, its text, a repaint): one report after
    // each burst, and only when something the page shows has changed.
    void scheduleSync()
    {
        if (m_syncPending || m_ended)
            return;
        m_syncPending = true;
        QTimer::singleShot(0, this, [this] {
            m_syncPending = false;
            sync();
        });
    }

    QJsonObject windowState() const
    {
        QJsonObject state;
        state[QLatin1String("title")] = m_window->windowTitle();
        // The regional settings the program reads and writes amounts in.
        state[QLatin1String("locale")] = QLocale().name();
        const QSize size = m_window->minimumSize() == m_window->maximumSize()
            ? m_window->minimumSize() : m_window->sizeHint();
        state[QLatin1String("width")] = size.width();
        state[QLatin1String("height")] = size.height();

        // In reading order, top to bottom, left to right, as on the window.
        QList<QWidget *> widgets = m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        std::stable_sort(widgets.begin(), widgets.end(), [](QWidget *a, QWidget *b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        QHash<const QWidget *, QString> captions;
        for (QWidget *w : widgets) {
            if (auto *label = qobject_cast<QLabel *>(w); label && label->buddy())
                captions.insert(label->buddy(), label->text());
        }
        QJsonArray controls;
        for (QWidget *w : widgets) {
            const QString role = roleOf(w);
            if (role.isEmpty() || !w->isVisible())
                continue;
            if (role == QLatin1String("result") && !captions.contains(w))
                continue; // a caption
            QJsonObject control;
            control[QLatin1String("id")] = w->objectName();
            control[QLatin1String("role")] = role;
            if (auto *entry = qobject_cast<QLineEdit *>(w)) {
                control[QLatin1String("name")] = captions.value(w);
                control[QLatin1String("value")] = entry->text();
            } else if (auto *button = qobject_cast<QPushButton *>(w)) {
                control[QLatin1String("name")] = buttonName(button);
            } else if (auto *label = qobject_cast<QLabel *>(w)) {
                control[QLatin1String("name")] = captions.value(w);
                control[QLatin1String("value")] = label->text();
            }
            controls.append(control);
        }
        state[QLatin1String("controls")] = controls;
        return state;
    }

    // The message box open over the window, if any.
    QMessageBox *openBox() const
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void sync()
    {
        if (!m_window || m_ended)
            return;
        QJsonObject state = windowState();
        m_box = openBox();
        // Qt 6.4 for WebAssembly leaves no window active when a message
        // box closes, so the keys would go nowhere: as a desktop's window
        // manager does, the window gets them back.
        if (!m_box && m_window->isVisible() && !m_window->isActiveWindow())
            m_window->activateWindow();
        QWidget *focus = QApplication::focusWidget();
        QString focusId;
        if (m_box) {
            QJsonObject box;
            box[QLatin1String("title")] = m_box->windowTitle();
            box[QLatin1String("text")] = m_box->text();
            QJsonArray buttons;
            const auto list = m_box->buttons();
            for (int i = 0; i < list.size(); ++i) {
                buttons.append(buttonName(list[i]));
                if (list[i] == focus)
                    focusId = QStringLiteral("box:%1").arg(i);
            }
            box[QLatin1String("buttons")] = buttons;
            state[QLatin1String("box")] = box;
        } else if (focus && focus->parentWidget() == m_window) {
            focusId = focus->objectName();
        }
        state[QLatin1String("focus")] = focusId;

        const QByteArray json = QJsonDocument(state).toJson(QJsonDocument::Compact);
        if (json == m_lastReport)
            return;
        m_lastReport = json;
        callPage("update", emscripten::val(json.toStdString()));
    }

    void ended()
    {
        if (m_ended)
            return;
        m_ended = true;
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        callPage("ended", emscripten::val::undefined());
    }

    static void callPage(const char *method, const emscripten::val &arg)
    {
        emscripten::val page = emscripten::val::global("dtiPage");
        if (!page.isUndefined() && !page.isNull())
            page.call<void>(method, arg);
    }

    QPointer<QWidget> m_window;
    QPointer<QMessageBox> m_box;
    QByteArray m_lastReport;
    bool m_syncPending = false;
    bool m_ended = false;
};

void startMirror()
{
    Mirror::instance();
}

void pressFromPage(const std::string &name)
{
    Mirror::instance().press(QString::fromStdString(name));
}

void focusFromPage(const std::string &name)
{
    Mirror::instance().focus(QString::fromStdString(name));
}

} // namespace

// Runs as the application object is made, before the window exists.
Q_COREAPP_STARTUP_FUNCTION(startMirror)

EMSCRIPTEN_BINDINGS(dti_mirror)
{
    emscripten::function("dtiPress", &pressFromPage);
    emscripten::function("dtiFocus", &focusFromPage);
}
