// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QIcon>
#include <QImageReader>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr char programName[] = DTI_APP_NAME;

// Exit statuses besides 0, as the manual page gives them.
constexpr int noDisplayStatus = 1;
constexpr int usageStatus = 2;

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// The options, read before the window's toolkit starts, which needs a
// display: --help and --version answer without one. Returns the exit
// status when the program ends here.
std::optional<int> readCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // "-platform" is refused as one word, not as eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Opens the debt-to-income ratio calculator's window."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);

    QString error;
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    if (!error.isEmpty()) {
        print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(QLatin1String(programName), error));
        return usageStatus;
    }
    if (parser.isSet(help)) {
        // Qt names the program in its usage line only once an application
        // object exists; this one is written here.
        QString text = parser.helpText();
        text.remove(0, text.indexOf(u'\n') + 1);
        print(stdout, QStringLiteral("Usage: %1 [options]\n").arg(QLatin1String(programName)) + text);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        print(stdout,
              QStringLiteral("%1 %2\n").arg(QLatin1String(programName), QStringLiteral(DTI_VERSION)));
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

// Where no display can be opened, Qt explains it to a developer in several
// lines and aborts. While the application starts, its messages wait here:
// they are passed on once it has started, and replaced by one line of ours
// and exit status 1 if it cannot. QT_DEBUG_PLUGINS shows Qt's own.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append(
            {type, context.file, context.function, context.category, context.line, text});
        return;
    }
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList displays;
    if (const QString x = qEnvironmentVariable("DISPLAY"); !x.isEmpty())
        displays << QStringLiteral("the X display '%1'").arg(x);
    if (const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY"); !wayland.isEmpty())
        displays << QStringLiteral("the Wayland display '%1'").arg(wayland);
    QString why;
    if (!platform.isEmpty())
        why = QStringLiteral("Qt's platform '%1' did not start").arg(platform);
    else if (displays.isEmpty())
        why = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    else
        why = QStringLiteral("could not open ") + displays.join(QStringLiteral(" or "));
    print(stderr,
          QStringLiteral("%1: there is no display to show the window on (%2)\n")
              .arg(QLatin1String(programName), why));
    std::fflush(stderr);
    // Mid-way through Qt's start-up: nothing to clean up, nothing safe to run.
    std::_Exit(noDisplayStatus);
}

void passOnHeldMessages(QtMessageHandler handler)
{
    for (const HeldMessage &m : std::as_const(heldMessages)) {
        const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                         m.category.constData());
        handler(m.type, context, m.text);
    }
    heldMessages.clear();
}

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
    if (const std::optional<int> status = readCommandLine(argc, argv))
        return *status;

    const bool qtExplains = qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
    const QtMessageHandler handler = qtExplains ? nullptr : qInstallMessageHandler(holdMessage);
    QApplication app(argc, argv);
    if (!qtExplains) {
        qInstallMessageHandler(handler);
        passOnHeldMessages(handler);
    }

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
