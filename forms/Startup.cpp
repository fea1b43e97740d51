#include "forms/Startup.h"

#include "cmake/ProgramVersion.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace forms {
namespace {

void writeLine(std::FILE* stream, const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

#ifdef Q_OS_WIN
// A windowed program has no console of its own: when it was started from one and its output is
// not redirected, it prints there.
void useParentConsole() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE* ignored = nullptr;
        freopen_s(&ignored, "CONOUT$", "w", stdout);
        freopen_s(&ignored, "CONOUT$", "w", stderr);
    }
}
#endif

// While the QApplication opens the display, the platform plugin's warnings are held back and its
// abort becomes one line and status 1. Once the display is open, the held messages go out as
// usual and the previous handler takes over again.
struct DisplayOpening {
    QString programName;
    QtMessageHandler previous = nullptr;
    bool active = false;
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };
    QList<Held> held;
};

DisplayOpening& opening() {
    static DisplayOpening state;
    return state;
}

QString displayName() {
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray x11 = qgetenv("DISPLAY");
    if (!x11.isEmpty())
        return QStringLiteral("\"") + QString::fromLocal8Bit(x11) + QStringLiteral("\"");
    if (!wayland.isEmpty())
        return QStringLiteral("\"") + QString::fromLocal8Bit(wayland) + QStringLiteral("\"");
    return QString();
}

void handleWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    DisplayOpening& state = opening();
    if (type == QtFatalMsg) {
        const QString display = displayName();
        writeLine(stderr,
                  state.programName + QStringLiteral(": cannot open a window: ") +
                      (display.isEmpty() ? QStringLiteral("no graphical display")
                                         : QStringLiteral("the graphical display ") + display +
                                               QStringLiteral(" cannot be used")) +
                      QStringLiteral("."));
        std::_Exit(1);
    }
    state.held.append({type, context.file, context.function, context.category, context.line, text});
}

// Runs at the end of the QApplication's construction, when the display is open.
void displayOpened() {
    DisplayOpening& state = opening();
    if (!state.active)
        return;
    state.active = false;
    qInstallMessageHandler(state.previous);
    for (const DisplayOpening::Held& message : state.held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        state.previous(message.type, context, message.text);
    }
    state.held.clear();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
bool platformChosen(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}
#endif

} // namespace

std::optional<int> startupCheck(int argc, char** argv, const QString& programName) {
    const char* first = argc > 1 ? argv[1] : "";
    if (std::strcmp(first, "--version") == 0 || std::strcmp(first, "--help") == 0) {
#ifdef Q_OS_WIN
        useParentConsole();
#endif
        if (std::strcmp(first, "--version") == 0)
            writeLine(stdout, programName + QLatin1Char(' ') +
                                  QLatin1String(PROGRAM_RELEASE "." PROGRAM_BUILD));
        else
            writeLine(stdout, QStringLiteral("Usage: ") + programName +
                                  QStringLiteral(" [--version | --help]\n"
                                                 "Opens its window; start it in the folder that "
                                                 "holds the quest documents (Data/)."));
        return 0;
    }

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Without a display Qt's X11 and Wayland plugins both fail; say so before trying.
    if (!platformChosen(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        writeLine(stderr,
                  programName + QStringLiteral(": cannot open a window: no graphical display "
                                               "(neither DISPLAY nor WAYLAND_DISPLAY is set)."));
        return 1;
    }
#endif

    DisplayOpening& state = opening();
    state.programName = programName;
    state.active = true;
    state.previous = qInstallMessageHandler(handleWhileOpening);
    qAddPreRoutine(displayOpened);
    return std::nullopt;
}

} // namespace forms
