#include "program.h"

#include "U_Quinnet5.h"
#include "application.h"

int RunProgram(int& argc, char** argv, const std::function<void()>& beforeRun)
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    if (beforeRun)
        beforeRun();
    application.Run();
    return 0;
}
