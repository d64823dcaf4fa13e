#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"
#include "startup_messages.h"

#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

namespace {

// Standard input, output and error that the program was started without are made to lead
// nowhere: left closed, their numbers would go to the next descriptors opened (the display's
// connection), and a message meant for standard error would be written into the display.
// Where there is no /dev/null, the root folder, opened as a path only, takes their place:
// reads and writes on it fail, and nothing is signalled.
void OpenStandardStreams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        int opened = ::open("/dev/null", O_RDWR);
        if (opened < 0)
            opened = ::open("/", O_PATH);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

// How many file descriptors are free, up to wanted: the numbers below the process's limit
// that are not open. Opening nothing, it needs no file to exist.
int FreeDescriptors(int wanted)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;  // no limit known: the start finds out for itself
    const rlim_t end = std::min<rlim_t>(limit.rlim_cur, rlim_t(INT_MAX));
    int free = 0;
    for (rlim_t fd = 0; fd < end && free < wanted; ++fd) {
        if (::fcntl(int(fd), F_GETFD) == -1 && errno == EBADF)
            ++free;
    }
    return free;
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

    OpenStandardStreams();
    if (const int free = FreeDescriptors(kDescriptorsToStart); free < kDescriptorsToStart) {
        std::fprintf(stderr,
                     "%s: too many files open: %d file descriptors free, %d needed to start "
                     "(see ulimit -n)\n",
                     QUINNET_APP_NAME, free, kDescriptorsToStart);
        return 1;
    }

    // Start-up lasts until the main window is shown and the event loop runs (or, should the
    // loop end first, until the program does).
    std::optional<StartupMessages> starting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);

    application.Initialize();
    application.CreateForm(Form1);
    QTimer::singleShot(0, &application, [&starting] { starting.reset(); });
    if (beforeRun)
        beforeRun();
    application.Run();
    return 0;
}
