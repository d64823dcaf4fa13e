// Starts the program as it starts and checks where Qt's messages go: held while it starts,
// printed once the window shows, straight to standard error after it, and none lost when
// several threads log at once. Standard error goes to a file the checks read. Exits 0 when
// all hold.
#include "U_Quinnet5.h"
#include "program.h"

#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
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

int Count(const std::string& text, const std::string& line)
{
    int n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

constexpr int kThreads = 4;
constexpr int kEach = 500;

}  // namespace

int main(int, char* argv[])
{
    std::FILE* capture = std::tmpfile();
    if (!capture || ::dup2(::fileno(capture), 2) < 0)
        return 2;

    int passed = 0;
    int failed = 0;
    auto check = [&](bool ok, const char* what) {
        std::fprintf(stdout, "%s: %s\n", ok ? "ok" : "FAIL", what);
        ++(ok ? passed : failed);
    };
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
            check(Count(shown, "held while starting\n") == 1,
                  "the held warning is printed once the window shows");
            check(Count(shown, "from a thread\n") == kThreads * kEach,
                  "every warning of every thread, once");
            qWarning("after start-up");
            check(Count(Written(), "after start-up\n") == 1,
                  "a warning after start-up goes straight to standard error");
            Form1->close();
        });
    });
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 && passed > 0 ? 0 : 1;
}
