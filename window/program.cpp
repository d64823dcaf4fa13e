#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Holds what the toolkit says while the program starts, through Qt's own message handler.
// A start that fails ends in one line on standard error and status 1, never an abort: which
// display could not be opened, when that is the cause, else Qt's own diagnosis. What the
// libraries beneath Qt print goes to standard error as they print it. A start that
// succeeds lets everything held go on, in order, to the handler it would have gone to.
class StartupMessages {
public:
    StartupMessages() { previous_ = qInstallMessageHandler(&StartupMessages::hold); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    ~StartupMessages()
    {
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

private:
    struct Held {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type != QtFatalMsg) {
            held_.push_back({type, QByteArray(context.category), text});
            return;
        }
        const QString line = diagnosis(text);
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
};

// How many file descriptors are free, up to wanted.
int FreeDescriptors(int wanted)
{
    std::vector<int> opened;
    for (int i = 0; i < wanted; ++i) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        opened.push_back(fd);
    }
    for (const int fd : opened)
        ::close(fd);
    return int(opened.size());
}

// Qt and the libraries beneath it open descriptors as they start; one that finds none left
// aborts (GLib's wakeup pipe) or gives a misleading reason (a plugin "not found"), and with
// a few left the start goes on without parts of itself (the input methods). Eight were
// enough on Debian 12; twice that leaves room for what other releases open.
constexpr int kDescriptorsToStart = 16;

}  // namespace

int RunProgram(int argc, char* argv[], const std::function<void()>& beforeRun)
{
    static char fallbackName[] = QUINNET_APP_NAME;
    char* toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;

    if (const int free = FreeDescriptors(kDescriptorsToStart); free < kDescriptorsToStart) {
        std::fprintf(stderr,
                     "%s: too many files open: %d file descriptors free, %d needed to start "
                     "(see ulimit -n)\n",
                     QUINNET_APP_NAME, free, kDescriptorsToStart);
        return 1;
    }

    // Start-up lasts until the main window is shown and the event loop runs.
    std::optional<StartupMessages> starting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);

    application.Initialize();
    application.CreateForm(Form1);
    QTimer::singleShot(0, &application, [&starting] { starting.reset(); });
    if (beforeRun)
        beforeRun();
    application.Run();
    starting.reset();
    return 0;
}
