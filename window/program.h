// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The program's start sequence, written once: the program runs it, and so do the memory
// check and the benchmarks that start the program whole.
#pragma once

#include "application.h"

#include <functional>

// The program's name, desktop entry and icon, which it hands the application object.
TIdentity ProgramIdentity();

// Initialises the application, creates the main window Form1 from its layout, calls
// beforeRun (when given) with Form1 built but not yet shown, then shows it and processes
// events until it closes. Returns the event loop's status, the program's exit code: 0 once
// the window has closed.
//
// The program reads no command line: the toolkit is handed the program's name alone, so
// its own options (-reverse, -qwindowtitle, ...) change nothing. When start-up fails (no
// display to open, no such platform plugin, no screen) it prints one line saying why to
// standard error and exits with status 1.
int RunProgram(int argc, char* argv[], const std::function<void()>& beforeRun = {});
