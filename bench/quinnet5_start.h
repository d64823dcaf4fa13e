// The program's start-up, as the program runs it, with a callback at the first frame.
#pragma once

#include "first_paint.h"

#include "U_Quinnet5.h"
#include "program.h"

inline int RunToFirstFrame(int argc, char* argv[], std::function<void()> atFirstFrame)
{
    return RunProgram(argc, argv, [&atFirstFrame] {
        // Owned by the window, so it goes with it.
        new FirstPaint(Form1, std::move(atFirstFrame));
    });
}
