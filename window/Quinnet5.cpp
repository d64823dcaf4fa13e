/*
 * Initialises the application, creates Form1, then hands control to Run.
 */
#include "U_Quinnet5.h"
#include "application.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    application.Initialize();
    application.CreateForm(Form1);
    application.Run();
    return 0;
}
