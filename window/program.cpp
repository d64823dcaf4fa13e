#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Holds what the toolkit says while the program starts, and, while it connects to the
// display, what the libraries beneath it print straight to standard error. A start that
// fails ends in one line on standard error and status 1, never an abort: which display
// could not be opened, when that is the cause, else Qt's own diagnosis; what the libraries
// printed follows on the same line. A start that succeeds lets everything held go on, in
// order, to where it would have gone.
class StartupMessages {
public:
    StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::hold); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    ~StartupMessages()
    {
        EndConnecting();
        qInstallMessageHandler(previous_);
        for (const Held& m : held_) {
            // No category is none, not an empty one, which Qt would print as ": ".
            const QMessageLogContext context(
                nullptr, 0, nullptr, m.category.isNull() ? nullptr : m.category.constData());
            if (previous_)
                previous_(m.type, context, m.text);
            else
                std::fprintf(stderr, "%s\n", qPrintable(m.text));
        }
        held_.clear();
    }

    // Standard error goes to memory until EndConnecting.
    void BeginConnecting()
    {
        const int saved = ::dup(STDERR_FILENO);
        const int memory = ::memfd_create("quinnet5-start", MFD_CLOEXEC);
        if (saved < 0 || memory < 0) {
            for (const int fd : {saved, memory})
                if (fd >= 0)
                    ::close(fd);
            return;
        }
        std::fflush(stderr);
        ::dup2(memory, STDERR_FILENO);
        stderr_ = saved;
        captured_ = memory;
    }

    // Standard error is itself again, and what was printed to it meanwhile goes there now.
    void EndConnecting()
    {
        if (captured_ < 0)
            return;
        const std::string text = takeCaptured();
        if (!text.empty() && ::write(STDERR_FILENO, text.data(), text.size()) < 0) {
            // Nowhere left to say it.
        }
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static std::string takeCaptured()
    {
        std::fflush(stderr);
        ::dup2(stderr_, STDERR_FILENO);
        ::close(stderr_);
        std::string text;
        char buffer[4096];
        ::lseek(captured_, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(captured_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, std::size_t(n));
        ::close(captured_);
        stderr_ = captured_ = -1;
        return text;
    }

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtFatalMsg) {
            held_.push_back({type, QByteArray(context.category), text});
            return;
        }
        QString line = diagnosis(text);
        if (captured_ >= 0) {
            QStringList said;
            for (QString printed : QString::fromLocal8Bit(takeCaptured()).split('\n')) {
                printed = printed.trimmed();
                if (printed.startsWith(QLatin1String("error: "), Qt::CaseInsensitive))
                    printed.remove(0, 7);
                if (!printed.isEmpty())
                    said << printed;
            }
            if (!said.isEmpty())
                line += QLatin1String(": ") + said.join(QLatin1String("; "));
        }
        std::fprintf(stderr, "%s: %s\n", QUINNET_APP_NAME, qPrintable(line.simplified()));
        std::fflush(stderr);
        std::_Exit(1);
    }

    // Why the start failed. Qt tries each platform it is given in turn; a platform that
    // failed for want of its display said so just before its plugin would not load.
    static QString diagnosis(const QString& fatal)
    {
        QStringList displays;
        QString pending;
        QString firstPluginWarning;
        bool otherCause = false;
        for (const Held& m : held_) {
            if (m.category == "qt.qpa.xcb" && m.text.startsWith("could not connect to display")) {
                const QByteArray display = qgetenv("DISPLAY");
                pending = display.isEmpty() ? QStringLiteral("DISPLAY is not set")
                                            : '"' + QString::fromLocal8Bit(display) + '"';
            } else if (m.text.startsWith(QLatin1String("Failed to create wl_display"))) {
                const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
                pending = '"' + (display.isEmpty() ? QStringLiteral("wayland-0") : display) + '"';
            } else if (m.category == "qt.qpa.plugin") {
                if (m.text.startsWith(QLatin1String("Could not load the Qt platform plugin"))) {
                    if (pending.isEmpty())
                        otherCause = true;
                    else
                        displays << pending;
                    pending.clear();
                } else if ((m.type == QtWarningMsg || m.type == QtCriticalMsg) &&
                           pending.isEmpty()) {
                    // Once a platform has failed for want of its display, Qt may add a hint of
                    // its own (Qt 6.5 on names xcb-cursor whenever xcb fails): that is no
                    // other cause.
                    otherCause = true;
                    if (firstPluginWarning.isEmpty())
                        firstPluginWarning = m.text;
                }
            }
        }
        if (!displays.isEmpty() && !otherCause) {
            const bool unset = displays.removeAll(QStringLiteral("DISPLAY is not set")) > 0;
            if (displays.isEmpty())
                return QStringLiteral("could not open the display: DISPLAY is not set");
            return QStringLiteral("could not open the display ") + displays.join(" or ") +
                   (unset ? QStringLiteral(" (and DISPLAY is not set)") : QString());
        }
        if (!firstPluginWarning.isEmpty())
            return firstPluginWarning;
        return fatal.section('\n', 0, 0);
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
    static inline int stderr_ = -1;
    static inline int captured_ = -1;
};

}  // namespace

int RunProgram(int argc, char* argv[], const std::function<void()>& beforeRun)
{
    static char fallbackName[] = QUINNET_APP_NAME;
    char* toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;

    // Start-up lasts until the main window is shown and the event loop runs.
    std::optional<StartupMessages> starting(std::in_place);
    starting->BeginConnecting();
    TApplication application(toolkitArgc, toolkitArgv);
    starting->EndConnecting();

    application.Initialize();
    application.CreateForm(Form1);
    QTimer::singleShot(0, &application, [&starting] { starting.reset(); });
    if (beforeRun)
        beforeRun();
    application.Run();
    starting.reset();
    return 0;
}
