// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Starts the program as it starts and checks where Qt's messages go: held while it starts,
// printed once the window shows, straight to standard error after it, none lost when
// several threads log at once, and printed before Qt aborts on a message that
// QT_FATAL_WARNINGS or QT_FATAL_CRITICALS makes fatal (a start of its own each, run as
// "program_messages fatal warning|critical"), or before Qt exits because the X connection
// broke, which it broke for want of memory is said in one line of ours ("program_messages
// broke ERROR starting|shown"); an exception other than std::bad_alloc, which the C++
// runtime's abort names ("program_messages throw"), and a std::bad_alloc, said in our one
// line ("program_messages run-short"). Standard error goes to a file the checks read. Exits
// 0 when all hold.
#include "U_Quinnet5.h"
#include "program.h"

#include <QLoggingCategory>
#include <QTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Standard error so far.
std::string Written()
{
    std::fflush(stderr);
    struct stat st{};
    if (::fstat(2, &st) != 0)
        return {};
    std::string text(std::size_t(st.st_size), '\0');
    const ssize_t read = ::pread(2, text.data(), text.size(), 0);
    text.resize(read > 0 ? std::size_t(read) : 0);
    return text;
}

// A logging filter of the caller's, in place before the start, which the start puts back.
QLoggingCategory::CategoryFilter defaultFilter = nullptr;
void CallersFilter(QLoggingCategory* category)
{
    if (defaultFilter)
        defaultFilter(category);
}

int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// A start that logs an info line, then a warning or a critical one, and closes its window.
// (Whether QT_FATAL_WARNINGS makes a critical one fatal too differs between Qt releases.)
int StartAndLog(char* argv0, const char* kind)
{
    char* args[] = {argv0, nullptr};
    return RunProgram(1, args, [kind] {
        qInfo("held before the last one");
        if (std::strcmp(kind, "critical") == 0)
            qCritical("the last one");
        else
            qWarning("the last one");
        QTimer::singleShot(0, [] { Form1->close(); });
    });
}

// libxcb's names of the errors it closes a connection with, as Qt words them.
constexpr const char* kXcbErrors[] = {"No error", "I/O error", "Unsupported extension used",
                                      "Out of memory"};

// As Qt ends the program when libxcb has closed its connection with the error given, while
// starting or once the window shows, in one of Qt's two wordings.
int StartAndBreak(char* argv0, int error, bool starting, bool named)
{
    char* args[] = {argv0, nullptr};
    const auto broke = [error, named] {
        if (named)
            qWarning("The X11 connection broke: %s (code %d)", kXcbErrors[error], error);
        else
            qWarning("The X11 connection broke (error %d). Did the X11 server die?", error);
        // Qt's is exit(1); a leak checker would add its report of what exit leaves.
        std::_Exit(1);
    };
    return RunProgram(1, args, [starting, broke] {
        qInfo("held before the last one");
        if (starting)
            broke();
        QTimer::singleShot(0, broke);
    });
}

// A start that throws, what is no std::bad_alloc or one, and catches nothing.
int StartAndThrow(char* argv0, bool memory)
{
    char* args[] = {argv0, nullptr};
    return RunProgram(1, args, [memory] {
        if (memory)
            throw std::bad_alloc();
        throw std::runtime_error("thrown while starting");
    });
}

struct Broke {
    int error;  // one of kXcbErrors
    bool starting;
    bool named;  // Qt's wording that names the error
    const char* last;  // standard error's last line
    bool held;  // whether what was held comes out before it
};

constexpr Broke kBroke[] = {
    // libxcb's XCB_CONN_CLOSED_MEM_INSUFFICIENT: memory, in our one line.
    {3, true, false,
     "quinnet5: not enough memory to start: the connection to the X server could not allocate",
     false},
    {3, false, false,
     "quinnet5: not enough memory: the connection to the X server could not allocate", true},
    {3, true, true,
     "quinnet5: not enough memory to start: the connection to the X server could not allocate",
     false},
    {3, false, true,
     "quinnet5: not enough memory: the connection to the X server could not allocate", true},
    // Any other reason in Qt's words, after what was held.
    {1, true, false, "The X11 connection broke (error 1). Did the X11 server die?", true},
    {1, false, false, "The X11 connection broke (error 1). Did the X11 server die?", true},
    {1, true, true, "The X11 connection broke: I/O error (code 1)", true},
    {1, false, true, "The X11 connection broke: I/O error (code 1)", true},
};

struct Fatal {
    const char* variable;
    const char* value;  // the how-manieth message of the kind is fatal
    const char* kind;
    bool aborts;
};

constexpr Fatal kFatal[] = {
    {"QT_FATAL_WARNINGS", "1", "warning", true},
    {"QT_FATAL_CRITICALS", "1", "critical", true},
    {"QT_FATAL_CRITICALS", "1", "warning", false},
    // Passed on early, as it might have been fatal: once only all the same.
    {"QT_FATAL_WARNINGS", "100", "warning", false},
};

// This program started again with ARGS (its own name first), its standard error to LOG and
// NAME=VALUE, where given, added to what it inherits; -1 where it could not start.
pid_t StartAgain(const std::vector<std::string>& args, const std::string& log,
                 const std::string& setting)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string name = setting.substr(0, setting.find('=') + 1);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        if (name.empty() || std::strncmp(*e, name.c_str(), name.size()) != 0)
            env.push_back(*e);
    }
    if (!setting.empty())
        env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// One start of this program's: its log, then its wait status and what it wrote there.
struct Start {
    std::string log;
    pid_t pid = -1;
    int status = -1;
    std::string shown;

    void finish()
    {
        if (pid > 0 && ::waitpid(pid, &status, 0) != pid)
            status = -1;
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        shown = text.str();
    }
};

constexpr int kThreads = 4;
constexpr int kEach = 500;

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "fatal") == 0)
        return StartAndLog(argv[0], argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "throw") == 0)
        return StartAndThrow(argv[0], false);
    if (argc == 2 && std::strcmp(argv[1], "run-short") == 0)
        return StartAndThrow(argv[0], true);
    if (argc == 5 && std::strcmp(argv[1], "broke") == 0)
        return StartAndBreak(argv[0], std::atoi(argv[2]), std::strcmp(argv[3], "starting") == 0,
                             std::strcmp(argv[4], "named") == 0);

    // Held messages go on to Qt's own handler, which honours the user's pattern.
    ::setenv("QT_MESSAGE_PATTERN", "%{type}: %{message}", 1);
    std::FILE* capture = std::tmpfile();
    if (!capture || ::dup2(::fileno(capture), 2) < 0)
        return 2;

    int passed = 0;
    int failed = 0;
    auto check = [&](bool ok, const char* what) {
        std::fprintf(stdout, "%s: %s\n", ok ? "ok" : "FAIL", what);
        ++(ok ? passed : failed);
    };
    defaultFilter = QLoggingCategory::installFilter(&CallersFilter);
    RunProgram(1, argv, [&] {
        qWarning("held while starting");
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([] {
                for (int i = 0; i < kEach; ++i)
                    qWarning("from a thread");
            });
        for (std::thread& t : threads)
            t.join();
        check(Count(Written(), "held while starting") == 0, "a warning while starting is held");
        QTimer::singleShot(0, [&] {
            const std::string shown = Written();
            check(Count(shown, "warning: held while starting\n") == 1,
                  "the held warning is printed once the window shows, as Qt prints it");
            check(Count(shown, "from a thread\n") == kThreads * kEach,
                  "every warning of every thread, once");
            qWarning("after start-up");
            check(Count(Written(), "after start-up\n") == 1,
                  "a warning after start-up goes straight to standard error");
            const QLoggingCategory::CategoryFilter now = QLoggingCategory::installFilter(nullptr);
            QLoggingCategory::installFilter(now);
            check(now == &CallersFilter, "the logging filter in place before the start is back");
            Form1->close();
        });
    });
    // A runtime folder of its own, without which Qt warns as it starts, and the first
    // warning would be fatal.
    const char* scratch = std::getenv("TMPDIR");
    std::string runtime =
        std::string(scratch && *scratch ? scratch : "/tmp") + "/program_messages.XXXXXX";
    if (!::mkdtemp(runtime.data()))
        return 2;
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Likewise a UTF-8 locale, of which Qt 6.8 warns otherwise.
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::unsetenv("QT_MESSAGE_PATTERN");

    // Every start at once, each with a log of its own; then each is judged in turn.
    std::vector<Start> starts;
    const auto start = [&](std::vector<std::string> args, std::string setting = {}) {
        args.insert(args.begin(), argv[0]);
        const std::string log = runtime + "/" + std::to_string(starts.size());
        starts.push_back(Start{log, StartAgain(args, log, setting), -1, {}});
        return starts.size() - 1;
    };
    std::vector<std::size_t> fatal, broke;
    for (const Fatal& f : kFatal)
        fatal.push_back(start({"fatal", f.kind}, std::string(f.variable) + "=" + f.value));
    const auto modeOf = [](const Broke& b) {
        return std::to_string(b.error) + (b.starting ? " starting" : " shown") +
               (b.named ? " named" : " numbered");
    };
    for (const Broke& b : kBroke)
        broke.push_back(start({"broke", std::to_string(b.error), b.starting ? "starting" : "shown",
                               b.named ? "named" : "numbered"}));
    const std::size_t thrown = start({"throw"});
    const std::size_t runShort = start({"run-short"});
    for (Start& s : starts)
        s.finish();

    for (std::size_t i = 0; i < std::size(kFatal); ++i) {
        const Fatal& f = kFatal[i];
        const Start& s = starts[fatal[i]];
        const std::size_t held = s.shown.find("held before the last one\n");
        const std::size_t last = s.shown.find("\nthe last one\n", held);
        const std::string what = std::string(f.variable) + "=" + f.value + ", a " + f.kind +
                                 ": the held line once, then the last, " +
                                 (f.aborts ? "then Qt's abort" : "no abort");
        check(held != std::string::npos && last != std::string::npos &&
                  Count(s.shown, "held before the last one\n") == 1 && (s.status != 0) == f.aborts,
              what.c_str());
    }
    for (std::size_t i = 0; i < std::size(kBroke); ++i) {
        const Broke& b = kBroke[i];
        const Start& s = starts[broke[i]];
        const std::string last = b.last + std::string("\n");
        const bool ours = b.error == 3;
        const std::string what = "the X connection broken with error " + modeOf(b) +
                                 ": status 1, " + (b.held ? "what was held, " : "") + b.last;
        check(WIFEXITED(s.status) && WEXITSTATUS(s.status) == 1 && s.shown.size() >= last.size() &&
                  s.shown.compare(s.shown.size() - last.size(), last.size(), last) == 0 &&
                  Count(s.shown, "held before the last one\n") == (b.held ? 1 : 0) &&
                  Count(s.shown, "The X11 connection broke") == (ours ? 0 : 1),
              what.c_str());
    }
    {
        // Not memory: the standard library's own words, and its abort.
        const Start& s = starts[thrown];
        check(WIFSIGNALED(s.status) && WTERMSIG(s.status) == SIGABRT,
              "an exception other than std::bad_alloc while starting: the C++ runtime's abort");
        check(Count(s.shown, "std::runtime_error") == 1 &&
                  Count(s.shown, "thrown while starting") == 1 && Count(s.shown, "quinnet5:") == 0,
              "  with the C++ runtime's words, which name it, and none of ours");
    }
    {
        // Memory that ran short as the window was made: our one line, and status 1.
        const Start& s = starts[runShort];
        check(
            WIFEXITED(s.status) && WEXITSTATUS(s.status) == 1 &&
                s.shown == "quinnet5: not enough memory to start: std::bad_alloc\n",
            ("a std::bad_alloc while starting: our one line, status 1 (" + s.shown + ")").c_str());
    }
    for (const Start& s : starts)
        std::remove(s.log.c_str());
    ::rmdir(runtime.c_str());
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
