// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// The messages of the program's start, held until it has started.
#pragma once

// Holds what the toolkit says while the program starts, through Qt's own message handler.
// A start that fails ends in one line on standard error and status 1, never an abort: which
// display could not be opened, when that is the cause, else Qt's own diagnosis. What the
// libraries beneath Qt print goes to standard error as they print it. A start that
// succeeds lets everything held go on, in order, to the handler it would have gone to, and
// from then on every message goes straight there. Qt calls the handler on whichever thread
// logs, so the store is locked; the handler stays installed, so that a thread that logs as
// start-up ends finds it still there.
//
// Short of memory or of processes, a start fails in ways that name neither, so while it
// starts: the library loader's reasons, which Qt logs only when asked, are asked for and
// held, unprinted unless the user asked for them too (they tell a plugin that could not be
// loaded for want of memory from one that is missing); a thread that cannot be started ends
// the start, which Qt would wait on for ever; and so does a std::bad_alloc nothing caught.
class StartupMessages {
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
};
