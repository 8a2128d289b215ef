// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "accessibility.h"
#include "calculation.h"
#include "captions.h"
#include "control_table.h"
#include "regional_settings.h"
#include "result_label.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <limits>

namespace {

QString caption(const char16_t *text)
{
    return QString::fromUtf16(text);
}

template <typename Control>
Control *makeControl(QWidget *parent, const char *name, const QString &text = {})
{
    auto *control = new Control(text, parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel *makeCaption(QWidget *parent, const char *name, const QString &text, Qt::Alignment align)
{
    auto *label = makeControl<QLabel>(parent, name, text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// An output field: bordered, written by the program only, selectable with
// the mouse for copying but not reached with Tab.
ResultLabel *makeResult(QWidget *parent, const char *name)
{
    auto *label = makeControl<ResultLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit *makeEntry(QWidget *parent, const char *name)
{
    auto *entry = makeControl<QLineEdit>(parent, name);
    entry->setMaxLength(std::numeric_limits<int>::max());
    return entry;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = makeControl<QPushButton>(parent, name, text);
    // Lets Enter press the focused button; a plain window has no default one.
    button->setAutoDefault(true);
    return button;
}

// The least size at which a control shows its text unclipped.
QSize neededSize(const QWidget *control)
{
    // A result fits any text to its box; only its height counts.
    if (auto *result = qobject_cast<const ResultLabel *>(control))
        return {0, result->fontMetrics().height() + 2 * result->frameWidth()};
    if (auto *label = qobject_cast<const QLabel *>(control)) {
        const int frame = 2 * label->frameWidth();
        const QFontMetrics fm = label->fontMetrics();
        // The ink can reach past the advance (the last glyph's overhang,
        // rounding at fractional device pixel ratios): room for both.
        const int width = std::max(fm.horizontalAdvance(label->text()),
                                   fm.boundingRect(label->text()).width());
        return {width + frame, fm.height() + frame};
    }
    if (auto *entry = qobject_cast<const QLineEdit *>(control))
        return {0, entry->minimumSizeHint().height()};
    return control->sizeHint();
}

} // namespace

frmMain::frmMain(QWidget *parent)
    : QWidget(parent)
{
    // Before any control exists: Qt keeps the first interface it makes.
    window::installAccessibility();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(caption(calc::caption::title));

    Label1 = makeCaption(this, "Label1", caption(calc::caption::Label1), Qt::AlignRight);
    Label2 = makeCaption(this, "Label2", caption(calc::caption::Label2), Qt::AlignRight);
    Label3 = makeCaption(this, "Label3", caption(calc::caption::Label3), Qt::AlignRight);
    txtIncome = makeEntry(this, "txtIncome");
    txtMortAmt = makeEntry(this, "txtMortAmt");
    TxtExpenses = makeEntry(this, "TxtExpenses");
    Label4 = makeCaption(this, "Label4", caption(calc::caption::Label4), Qt::AlignLeft);
    lblTotalDebt = makeResult(this, "lblTotalDebt");
    Label5 = makeCaption(this, "Label5", caption(calc::caption::Label5), Qt::AlignLeft);
    lblRatio = makeResult(this, "lblRatio");
    Command1 = makeButton(this, "Command1", caption(calc::caption::Command1));
    Command2 = makeButton(this, "Command2", caption(calc::caption::Command2));
    Command3 = makeButton(this, "Command3", caption(calc::caption::Command3));

    // Captions name their fields for screen readers; no access keys.
    Label1->setBuddy(txtIncome);
    Label2->setBuddy(txtMortAmt);
    Label3->setBuddy(TxtExpenses);
    Label4->setBuddy(lblTotalDebt);
    Label5->setBuddy(lblRatio);

    setTabOrder(txtIncome, txtMortAmt);
    setTabOrder(txtMortAmt, TxtExpenses);
    setTabOrder(TxtExpenses, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);

    placeControls();
    txtIncome->setFocus();
}

void frmMain::placeControls()
{
    std::array<QWidget *, window::controlTable.size()> controls{};
    double scale = 1.0;
    for (size_t i = 0; i < controls.size(); ++i) {
        const auto &place = window::controlTable[i];
        controls[i] = findChild<QWidget *>(QLatin1String(place.name), Qt::FindDirectChildrenOnly);
        // The table and the constructor name the same controls; a name in
        // one and not the other is a programming error, found at once.
        if (!controls[i])
            qFatal("frmMain: no control %s for the layout table", place.name.data());
        const QSize need = neededSize(controls[i]);
        const QRect given = window::placeInPixels(place, 1.0);
        scale = std::max(
            {scale, double(need.width()) / given.width(), double(need.height()) / given.height()});
    }
    m_scale = scale;
    for (size_t i = 0; i < controls.size(); ++i)
        controls[i]->setGeometry(window::placeInPixels(window::controlTable[i], scale));
    setFixedSize(window::clientSizeInPixels(scale));
}

void frmMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeControls();
    QWidget::changeEvent(event);
}

// The box is modal, as every QMessageBox is, but it opens and returns at
// once; what follows it waits for its answer. A box that waited in a
// nested event loop would make the web build unwind and rewind the whole
// call stack (emscripten's ASYNCIFY), a third of its size.
QMessageBox *frmMain::showMessage(const calc::Message &message, const QString &description)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, message.title, message.prompt, QMessageBox::Ok,
                                this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAccessibleDescription(description);
    box->show();
    return box;
}

void frmMain::Command1_Click()
{
    const RegionalSettings settings = regionalSettings();
    const calc::Outcome outcome = calc::calculate(
        {txtIncome->text(), txtMortAmt->text(), TxtExpenses->text()}, settings.numbers, settings.money);

    if (const auto *message = std::get_if<calc::Message>(&outcome)) {
        QMessageBox *box = showMessage(*message);
        if (message->focus) {
            QLineEdit *entry = nullptr;
            switch (*message->focus) {
            case calc::Entry::Income:
                entry = txtIncome;
                break;
            case calc::Entry::Mortgage:
                entry = txtMortAmt;
                break;
            case calc::Entry::Expenses:
                entry = TxtExpenses;
                break;
            }
            connect(box, &QDialog::finished, entry, [entry] { entry->setFocus(); });
        }
        return;
    }

    const auto &result = std::get<calc::Result>(outcome);
    sngTotalDebt = result.totalDebt;
    dblRatio = result.ratio;
    lblTotalDebt->setText(result.totalText);
    lblRatio->setText(result.ratioText);
    // Screen readers do not speak a label's new text, but read the verdict
    // box's description with it: the results are heard there.
    showMessage(result.verdict,
                QStringLiteral("%1 %2, %3 %4")
                    .arg(Label4->text(), lblTotalDebt->text(), Label5->text(), lblRatio->text()));
}

void frmMain::Command2_Click()
{
    txtIncome->clear();
    txtMortAmt->clear();
    TxtExpenses->clear();
    lblTotalDebt->clear();
    lblRatio->clear();
}

void frmMain::Command3_Click()
{
    QCoreApplication::quit();
}
