// The program's start-up, as Quinnet5.cpp runs it, with a callback at the first frame.
#pragma once

#include "first_paint.h"

#include "U_Quinnet5.h"
#include "application.h"

inline int RunToFirstFrame(int argc, char* argv[], std::function<void()> atFirstFrame)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    FirstPaint probe(Form1, std::move(atFirstFrame));
    application.Run();
    return 0;
}
