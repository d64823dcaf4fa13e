// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Soak: many searches with random digit counts in one window, clicked and painted as a
// user would see them. Prints resident memory at the 100th search and at the last.
// usage: soak_bench [SEARCHES] [SEED]      (defaults 10000 and 1)
#include "U_Quinnet5.h"
#include "emirp_search.h"
#include "program.h"

#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace {

long ResidentKb()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Clicks Search `searches` times in the shown window; returns the exit status.
int Soak(int searches, unsigned seed)
{
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;

    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digits(emirp::kMinDigits, emirp::kMaxDigits);
    long at100 = 0;
    for (int i = 1; i <= searches; ++i) {
        Form1->UpDown1->setPosition(digits(rng));
        QTest::mouseClick(Form1->SearchUpBtn, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (i == 100)
            at100 = ResidentKb();
        if (i % 1000 == 0)
            std::printf("search %5d: resident %ld KiB\n", i, ResidentKb());
    }
    const long atEnd = ResidentKb();
    std::printf("resident at search 100: %ld KiB\nresident at search %d: %ld KiB\n"
                "growth: %ld KiB (goal: under 1024)\n",
                at100, searches, atEnd, atEnd - at100);
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int searches = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    if (searches < 100) {
        std::fprintf(stderr, "usage: soak_bench [SEARCHES >= 100] [SEED]\n");
        return 2;
    }

    int status = 0;
    RunProgram(argc, argv, [&] {
        QTimer::singleShot(0, [&] {
            status = Soak(searches, seed);
            Form1->close();
        });
    });
    return status;
}
