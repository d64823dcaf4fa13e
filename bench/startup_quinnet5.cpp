// The program's own start-up with the first-paint probe.
#include "quinnet5_start.h"

int main(int argc, char* argv[])
{
    return RunToFirstFrame(argc, argv, ReportStartAndQuit);
}
