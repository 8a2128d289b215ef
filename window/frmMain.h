// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class ResultLabel;

namespace calc {
struct Message;
}

// The program's only window: three entries, two results, three buttons.
class frmMain : public QWidget
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);

    // The values of the last successful calculation (0 until then).
    float sngTotalDebt = 0;
    double dblRatio = 0;

    // The factor by which the control table is enlarged for the font.
    double layoutScale() const { return m_scale; }

private:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    QMessageBox *showMessage(const calc::Message &message, const QString &description = {});
    void placeControls();
    void changeEvent(QEvent *event) override;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *txtIncome;
    QLineEdit *txtMortAmt;
    QLineEdit *TxtExpenses;
    QLabel *Label4;
    ResultLabel *lblTotalDebt;
    QLabel *Label5;
    ResultLabel *lblRatio;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

    double m_scale = 1.0;
};
