// SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include <QApplication>
#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QList>
#include <QPixmap>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <optional>

#ifdef Q_OS_WIN
#  include <windows.h>

#  include <shellapi.h>
#endif

namespace {

constexpr char programName[] = DTI_APP_NAME;

// Exit statuses besides 0, as the manual page gives them.
constexpr int noDisplayStatus = 1;
constexpr int usageStatus = 2;

#ifdef Q_OS_WIN
// A GUI program starts with no console: its words go to the console of
// whoever started it (cmd, PowerShell), to a file or pipe where its output
// is redirected, and into a message box where there is neither.
HANDLE outputHandle(std::FILE *stream)
{
    const DWORD which = stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    const auto usable = [which] {
        const HANDLE h = GetStdHandle(which);
        return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN
            ? h
            : nullptr;
    };
    if (const HANDLE h = usable())
        return h;
    static const HANDLE console = AttachConsole(ATTACH_PARENT_PROCESS)
        ? CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr)
        : INVALID_HANDLE_VALUE;
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

void print(std::FILE *stream, const QString &text)
{
    const HANDLE h = outputHandle(stream);
    if (h == nullptr) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                    reinterpret_cast<const wchar_t *>(QStringLiteral(DTI_APP_NAME).utf16()),
                    MB_OK | (stream == stderr ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
    // A console shows any character written to it as UTF-16; a file or a
    // pipe gets the system's code page, as other Windows programs write.
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(h, &mode)) {
        WriteConsoleW(h, text.utf16(), DWORD(text.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toLocal8Bit();
    WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

// The arguments as typed, from Windows' own UTF-16 command line: main()'s
// are in the system's code page, which cannot hold every name.
QStringList commandLineArguments(int, char *[])
{
    QStringList arguments;
    int count = 0;
    if (wchar_t **words = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(words[i]);
        LocalFree(words);
    }
    return arguments;
}
#else
void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QStringList commandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
#endif

// The options, read before the window's toolkit starts, which needs a
// display: --help and --version answer without one. Returns the exit
// status when the program ends here.
std::optional<int> readCommandLine(int argc, char *argv[])
{
    const QStringList arguments = commandLineArguments(argc, argv);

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

#ifdef Q_OS_UNIX
// Where a display's socket is, for a display that is there but would not
// open: $XDG_RUNTIME_DIR/wayland-0 for "wayland-0", /tmp/.X11-unix/X1 for ":1".
bool waylandSocketExists(const QString &display)
{
    return QFileInfo::exists(QDir::isAbsolutePath(display)
                                 ? display
                                 : qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + display);
}

bool xSocketExists(const QString &display)
{
    static const QRegularExpression local(QStringLiteral("^(?:unix)?:(\\d+)(?:\\.\\d+)?$"));
    const QRegularExpressionMatch m = local.match(display);
    return m.hasMatch() && QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") + m.captured(1));
}

// Qt looks for its platform plugins in its own folder and in the ones that
// the environment adds.
bool hasWaylandPlugin()
{
    QStringList folders{QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms")};
    for (const QString &folder : qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts))
        folders << folder + QStringLiteral("/platforms");
    if (const QString folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !folder.isEmpty())
        folders << folder;
    for (const QString &folder : std::as_const(folders))
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}
#endif

// The one line for a window that cannot be shown: what is missing, or
// which display would not open.
QString whyNoWindow()
{
    const QString noDisplay = QStringLiteral("there is no display to show the window on (%1)");
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty())
        return noDisplay.arg(QStringLiteral("Qt's platform '%1' did not start").arg(platform));
    const QString x = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (x.isEmpty() && wayland.isEmpty())
        return noDisplay.arg(QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set"));
#ifdef Q_OS_UNIX
    const QString refused = QStringLiteral(
        "the %1 display '%2' is there but did not accept the connection%3");
    if (!wayland.isEmpty() && waylandSocketExists(wayland)) {
        if (!hasWaylandPlugin())
            return QStringLiteral("cannot show the window on the Wayland display '%1': Qt's "
                                  "Wayland plugin is not installed (the package qt6-wayland)")
                .arg(wayland);
        return refused.arg(QStringLiteral("Wayland"), wayland, QString());
    }
    if (!x.isEmpty() && xSocketExists(x))
        return refused.arg(QStringLiteral("X"), x, QStringLiteral(" (see XAUTHORITY)"));
#endif
    QStringList displays;
    if (!x.isEmpty())
        displays << QStringLiteral("the X display '%1'").arg(x);
    if (!wayland.isEmpty())
        displays << QStringLiteral("the Wayland display '%1'").arg(wayland);
    return noDisplay.arg(QStringLiteral("could not open ") + displays.join(QStringLiteral(" or ")));
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.append(
            {type, context.file, context.function, context.category, context.line, text});
        return;
    }
    print(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(programName), whyNoWindow()));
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
