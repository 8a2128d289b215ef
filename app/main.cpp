// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// A PNG read as such: guessing the format would load every image plugin.
QPixmap png(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(DTI_APP_NAME));
    QApplication::setApplicationVersion(QStringLiteral(DTI_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(DTI_APP_ID));
    QIcon icon;
    icon.addPixmap(png(QStringLiteral(":/icons/dti-calculator-16.png")));
    icon.addPixmap(png(QStringLiteral(":/icons/dti-calculator-32.png")));
    QApplication::setWindowIcon(icon);

    frmMain window;
    window.show();
    return app.exec();
}
