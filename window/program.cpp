#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Holds the toolkit's messages while it connects to the display. If it cannot, Qt's
// warnings and its fatal advice to reinstall would bury the one line that matters; if it
// can, the held messages go on to the usual handler.
class DisplayConnection {
public:
    DisplayConnection() { previous_ = qInstallMessageHandler(&DisplayConnection::hold); }
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    ~DisplayConnection()
    {
        qInstallMessageHandler(previous_);
        for (const Held& m : held_) {
            const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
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
        if (type == QtFatalMsg) {
            const bool wayland = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("wayland");
            const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
            const QByteArray display = qgetenv(variable);
            if (display.isEmpty() && !wayland)
                std::fprintf(stderr, "%s: could not open the display: %s is not set\n",
                             QUINNET_APP_NAME, variable);
            else
                std::fprintf(stderr, "%s: could not open the display \"%s\"\n", QUINNET_APP_NAME,
                             display.isEmpty() ? "wayland-0" : display.constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
        held_.push_back({type, QByteArray(context.category), text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

}  // namespace

int RunProgram(int argc, char* argv[], const std::function<void()>& beforeRun)
{
    static char fallbackName[] = QUINNET_APP_NAME;
    char* toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;

    std::optional<DisplayConnection> connecting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);
    connecting.reset();

    application.Initialize();
    application.CreateForm(Form1);
    if (beforeRun)
        beforeRun();
    application.Run();
    return 0;
}
