// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"
#include "start_limits.h"
#include "startup_messages.h"

#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

namespace {

void OpenStandardStreams();
void Say(const std::string& line);

}  // namespace

TIdentity ProgramIdentity()
{
    return {QStringLiteral(QUINNET_APP_NAME), QStringLiteral(QUINNET_APP_ID),
            QStringLiteral(":/icons")};
}

int RunProgram(int argc, char* argv[], const std::function<void()>& beforeRun)
{
    static char fallbackName[] = QUINNET_APP_NAME;
    char* toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;

    OpenStandardStreams();
    if (const int free = FreeDescriptors(kDescriptorsToStart); free < kDescriptorsToStart) {
        Say("too many files open: " + std::to_string(free) + " file descriptors free, " +
            std::to_string(kDescriptorsToStart) + " needed to start (see ulimit -n)");
        return 1;
    }
    const Room room = RoomNow();
    if (const std::string refused = TooLittleRoom(room); !refused.empty()) {
        Say(refused);
        return 1;
    }
    // Each thread that allocates would map an arena of its own, 64 MiB of address space
    // that the need leaves out: under a limit, every thread shares the main one.
    if (MemoryLimited(room))
        ::mallopt(M_ARENA_MAX, 1);

    // Start-up lasts until the main window is shown and the event loop runs (or, should the
    // loop end first, until the program does).
    std::optional<StartupMessages> starting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);

    application.Initialize(ProgramIdentity());
    application.CreateForm(Form1);
    QTimer::singleShot(0, &application, [&starting] { starting.reset(); });
    if (beforeRun)
        beforeRun();
    return application.Run();
}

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

// One line on standard error after the program's name, written whole with no buffer on the
// stack: a start refused for too small a stack has little of it, and stdio's unbuffered
// stream takes 8 kB there.
void Say(const std::string& line)
{
    const std::string whole = std::string(QUINNET_APP_NAME) + ": " + line + '\n';
    const char* at = whole.data();
    std::size_t left = whole.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        at += written;
        left -= std::size_t(written);
    }
}

}  // namespace
