// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "program.h"

int main(int argc, char* argv[])
{
    return RunProgram(argc, argv);
}
