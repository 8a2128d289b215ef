// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// docs/long-results-*.png: the window's results after calculations whose
// results are too long for their boxes, each pair cut out of a real
// window: first as a plain label drew them, cut off, then as the window
// draws them (en_US, de_DE, the largest total). Run offscreen, with
// QT_SCALE_FACTOR for the 2x picture.
// Usage: long_results_picture OUT.png
#include "frmMain.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

struct Row {
    const char *locale;
    const char *income, *mortgage, *expenses;
    bool plain;
};

// The results of one calculation, from the total's caption to the ratio's box.
QImage resultsOf(const Row &row)
{
    QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
    frmMain window;
    window.findChild<QLineEdit *>(QStringLiteral("txtIncome"))->setText(QString::fromLatin1(row.income));
    window.findChild<QLineEdit *>(QStringLiteral("txtMortAmt"))->setText(QString::fromLatin1(row.mortgage));
    window.findChild<QLineEdit *>(QStringLiteral("TxtExpenses"))->setText(QString::fromLatin1(row.expenses));
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    for (QMessageBox *box : window.findChildren<QMessageBox *>())
        box->close();

    QRect area;
    for (const char *name : {"Label4", "lblTotalDebt", "Label5", "lblRatio"}) {
        auto *control = window.findChild<QLabel *>(QLatin1String(name));
        area |= control->geometry();
        if (row.plain && QByteArray(name).startsWith("lbl")) {
            // A plain label in the result's place, as the window had before.
            auto *plain = new QLabel(control->text(), &window);
            plain->setGeometry(control->geometry());
            plain->setFrameStyle(QFrame::Box | QFrame::Plain);
            plain->setLineWidth(1);
            control->hide();
        }
    }
    area.adjust(0, -8, 0, 8);
    area.setLeft(area.left() - 8);
    area.setRight(window.width() - 1);
    // In device pixels, whatever the scale: the picture is drawn so.
    QImage image = window.grab(area).toImage();
    image.setDevicePixelRatio(1);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        qFatal("usage: long_results_picture OUT.png");
    const std::vector<Row> rows{{"en_US", "0.0001", "123456789", "0", true},
                                {"en_US", "0.0001", "123456789", "0", false},
                                {"de_DE", "0,0001", "123456789", "0", false},
                                {"en_US", "1000", "3.4e38", "0", false}};
    std::vector<QImage> parts;
    QSize size;
    for (const Row &row : rows) {
        parts.push_back(resultsOf(row));
        size = {std::max(size.width(), parts.back().width()), size.height() + parts.back().height()};
    }
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(parts.front().pixel(0, 0));
    QPainter painter(&picture);
    int y = 0;
    for (const QImage &part : parts) {
        painter.drawImage(0, y, part);
        y += part.height();
    }
    painter.end();
    if (!picture.convertToFormat(QImage::Format_Grayscale8).save(QString::fromLocal8Bit(argv[1])))
        qFatal("could not write %s", argv[1]);
    return 0;
}
