// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Starts the program as it starts, with toolkit options and stray arguments on its command
// line, and checks that none of them reached the toolkit or the window, and that the event
// loop's status is the program's. Exits 0 when so.
#include "U_Quinnet5.h"
#include "program.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>

int main(int, char* argv[])
{
    char reverse[] = "-reverse";
    char title[] = "-qwindowtitle";
    char titleValue[] = "X";
    char geometry[] = "-qwindowgeometry";
    char geometryValue[] = "200x100+5+5";
    char stray[] = "stray";
    char* args[] = {argv[0], reverse, title, titleValue, geometry, geometryValue, stray, nullptr};

    int passed = 0;
    int failed = 0;
    auto check = [&](bool ok, const char* what) {
        std::fprintf(ok ? stdout : stderr, "%s: %s\n", ok ? "ok" : "FAIL", what);
        ++(ok ? passed : failed);
    };
    const int status = RunProgram(7, args, [&] {
        QTimer::singleShot(0, [&] {
            check(QCoreApplication::arguments() == QStringList{QString::fromLocal8Bit(argv[0])},
                  "the toolkit was handed only the program's name");
            check(!QGuiApplication::isRightToLeft(), "-reverse did not mirror the layout");
            check(Form1->windowTitle() == QLatin1String("Quinnet #5") &&
                      Form1->windowHandle()->title() == QLatin1String("Quinnet #5"),
                  "-qwindowtitle did not change the caption");
            check(Form1->size() == QSize(688, 453), "-qwindowgeometry did not resize the window");
            check(QGuiApplication::applicationDisplayName() == Form1->windowTitle(),
                  "the program's title, an error box's, is the window's caption");
            QCoreApplication::exit(3);
        });
    });
    check(status == 3, "the event loop's status is the start's");
    std::printf("%d passed, %d failed\n", passed, failed);
    // The checks run from the event loop: none run is a failure too.
    return failed == 0 && passed > 0 ? 0 : 1;
}
