// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Whether the process has room to start: free file descriptors, stack, address space and
// data. Short of them, the libraries beneath Qt abort or crash where an allocation fails
// unchecked (fontconfig's parser as the fonts load, Xlib), so a start without room enough
// is refused, in one line, before any of them runs.
#pragma once

#include <sys/resource.h>

#include <string>

// Qt and the libraries beneath it open descriptors as they start; one that finds none left
// aborts (GLib's wakeup pipe) or gives a misleading reason (a plugin "not found"), and with
// a few left the start goes on without parts of itself (the input methods). Eight were
// enough on Debian 12; twice that leaves room for what other releases open.
constexpr int kDescriptorsToStart = 16;

// How many file descriptors are free, up to wanted: the numbers below the process's limit
// that are not open. Opening nothing, it needs no file to exist.
int FreeDescriptors(int wanted);

// The process's limits, as getrlimit gives them (RLIM_INFINITY where there is none), and
// what is mapped as they are read (0 where /proc cannot tell).
struct Room {
    rlim_t stack = RLIM_INFINITY;
    rlim_t addressSpace = RLIM_INFINITY;
    rlim_t data = RLIM_INFINITY;
    rlim_t mapped = 0;  // VmSize: the program and every library it links
    rlim_t dataMapped = 0;  // VmData
};

// This process's room now. A limit it cannot read counts as none: the start then finds out
// for itself.
Room RoomNow();

// The line that refuses a start with this room, after the program's name and a colon ("too
// small a stack to start: ulimit -s allows 64 kB, a start needs 512 kB"); empty where the
// room is enough, or where what is mapped is not known.
std::string TooLittleRoom(const Room& room);

// Whether a limit bounds the memory a start may map.
bool MemoryLimited(const Room& room);
