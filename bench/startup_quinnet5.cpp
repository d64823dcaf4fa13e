// The program's own start-up, as Quinnet5.cpp runs it, with the first-paint probe.
#include "first_paint.h"

#include "U_Quinnet5.h"
#include "application.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    FirstPaint probe(Form1, ReportStartAndQuit);
    application.Run();
    return 0;
}
