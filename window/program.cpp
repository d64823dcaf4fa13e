// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "program.h"

#include "U_Quinnet5.h"
#include "appinfo.h"
#include "application.h"
#include "startup_messages.h"

#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Short of address space, data or stack, libraries beneath Qt crash where an allocation
// fails unchecked (fontconfig's parser as the fonts load, Xlib), so a start without room
// enough is refused before any of it runs. On Debian 12 the start crashed with about
// 12 MiB of address space or 1 MiB of data left beyond what was mapped and the threads'
// stacks, and with a stack of 64 kB; these leave two and a half times that or more.
constexpr rlim_t kAddressSpaceHeadroom = rlim_t(32) << 20;
constexpr rlim_t kDataHeadroom = rlim_t(16) << 20;
constexpr rlim_t kStackToStart = rlim_t(512) << 10;
// Qt starts two threads of its own as the window opens (the X connection's events and the
// session bus), and one more for the accessibility bridge; each maps a stack as large as
// the stack's limit, or 2 MiB where it has none.
constexpr rlim_t kThreadsToStart = 3;
constexpr rlim_t kUnlimitedThreadStack = rlim_t(2) << 20;

// Sizes that a huge finite limit could make wrap: they stop at the largest instead.
rlim_t SaturatingSum(rlim_t a, rlim_t b)
{
    rlim_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? RLIM_INFINITY - 1 : sum;
}
rlim_t SaturatingProduct(rlim_t a, rlim_t b)
{
    rlim_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? RLIM_INFINITY - 1 : product;
}

// One of /proc/self/status's sizes ("VmSize", "VmData"), in bytes; zero where it cannot
// tell. Mapped at this point are the program and every library it links.
rlim_t MappedNow(const char* field)
{
    char text[4096] = {};
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const ssize_t read = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (read <= 0)
        return 0;
    const std::size_t length = std::strlen(field);
    for (const char* line = text; *line;) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            return rlim_t(std::strtoull(line + length + 1, nullptr, 10)) * 1024;
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    return 0;
}

// Says in one line which limit leaves a start no room. A limit it cannot read, or a size
// /proc cannot tell, it lets be: the start then finds out for itself.
bool RoomToStart()
{
    rlimit stack{};
    const bool stackKnown = ::getrlimit(RLIMIT_STACK, &stack) == 0;
    if (stackKnown && stack.rlim_cur != RLIM_INFINITY && stack.rlim_cur < kStackToStart) {
        std::fprintf(stderr,
                     "%s: too small a stack to start: ulimit -s allows %llu kB, a start needs "
                     "%llu kB\n",
                     QUINNET_APP_NAME, static_cast<unsigned long long>(stack.rlim_cur / 1024),
                     static_cast<unsigned long long>(kStackToStart / 1024));
        return false;
    }
    const rlim_t threadStacks = SaturatingProduct(
        kThreadsToStart,
        !stackKnown || stack.rlim_cur == RLIM_INFINITY ? kUnlimitedThreadStack : stack.rlim_cur);
    bool limited = false;
    struct Limit {
        int resource;
        const char* option;
        const char* field;
        rlim_t headroom;
    };
    for (const Limit& l : {Limit{RLIMIT_AS, "-v", "VmSize", kAddressSpaceHeadroom},
                           Limit{RLIMIT_DATA, "-d", "VmData", kDataHeadroom}}) {
        rlimit limit{};
        const rlim_t mapped = MappedNow(l.field);
        if (::getrlimit(l.resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || mapped == 0)
            continue;
        limited = true;
        const rlim_t needed = SaturatingSum(SaturatingSum(mapped, threadStacks), l.headroom);
        if (limit.rlim_cur < needed) {
            std::fprintf(stderr,
                         "%s: not enough memory to start: ulimit %s allows %llu kB, a start "
                         "needs about %llu kB\n",
                         QUINNET_APP_NAME, l.option,
                         static_cast<unsigned long long>(limit.rlim_cur / 1024),
                         static_cast<unsigned long long>(needed / 1024));
            return false;
        }
    }
    // Each thread that allocates would map an arena of its own, 64 MiB of address space
    // that the need above leaves out: under a limit, every thread shares the main one.
    if (limited)
        ::mallopt(M_ARENA_MAX, 1);
    return true;
}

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
    if (!RoomToStart())
        return 1;

    // Start-up lasts until the main window is shown and the event loop runs (or, should the
    // loop end first, until the program does).
    std::optional<StartupMessages> starting(std::in_place);
    TApplication application(toolkitArgc, toolkitArgv);

    application.Initialize();
    application.CreateForm(Form1);
    QTimer::singleShot(0, &application, [&starting] { starting.reset(); });
    if (beforeRun)
        beforeRun();
    return application.Run();
}
