// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "start_limits.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// On Debian 12 the start crashed with about 12 MiB of address space or 1 MiB of data left
// beyond what was mapped and the threads' stacks, and with a stack of 64 kB; these leave
// two and a half times that or more.
constexpr rlim_t kAddressSpaceHeadroom = rlim_t(32) << 20;
constexpr rlim_t kDataHeadroom = rlim_t(16) << 20;
constexpr rlim_t kStackToStart = rlim_t(512) << 10;
// Qt starts two threads of its own as the window opens (the X connection's events and the
// session bus), and one more for the accessibility bridge; each maps a stack as large as
// the stack's limit, or 2 MiB where it has none.
constexpr rlim_t kThreadsToStart = 3;
constexpr rlim_t kUnlimitedThreadStack = rlim_t(2) << 20;

// Sizes that a huge finite limit could make wrap: they stop at the largest instead.
rlim_t SaturatingSum(rlim_t a, rlim_t b)
{
    rlim_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? RLIM_INFINITY - 1 : sum;
}
rlim_t SaturatingProduct(rlim_t a, rlim_t b)
{
    rlim_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? RLIM_INFINITY - 1 : product;
}

rlim_t Limit(int resource)
{
    rlimit limit{};
    return ::getrlimit(resource, &limit) == 0 ? limit.rlim_cur : RLIM_INFINITY;
}

// One of /proc/self/status's sizes ("VmSize", "VmData"), in bytes; zero where it cannot
// tell.
rlim_t MappedNow(const char* field)
{
    char text[4096] = {};
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const ssize_t read = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (read <= 0)
        return 0;
    const std::size_t length = std::strlen(field);
    for (const char* line = text; *line;) {
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            return rlim_t(std::strtoull(line + length + 1, nullptr, 10)) * 1024;
        const char* next = std::strchr(line, '\n');
        if (!next)
            break;
        line = next + 1;
    }
    return 0;
}

std::string Kilobytes(rlim_t bytes)
{
    return std::to_string(static_cast<unsigned long long>(bytes / 1024));
}

}  // namespace

int FreeDescriptors(int wanted)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return wanted;  // no limit known: the start finds out for itself
    const rlim_t end = std::min<rlim_t>(limit.rlim_cur, rlim_t(INT_MAX));
    int free = 0;
    for (rlim_t fd = 0; fd < end && free < wanted; ++fd) {
        if (::fcntl(int(fd), F_GETFD) == -1 && errno == EBADF)
            ++free;
    }
    return free;
}

Room RoomNow()
{
    return {Limit(RLIMIT_STACK), Limit(RLIMIT_AS), Limit(RLIMIT_DATA), MappedNow("VmSize"),
            MappedNow("VmData")};
}

std::string TooLittleRoom(const Room& room)
{
    if (room.stack != RLIM_INFINITY && room.stack < kStackToStart) {
        return "too small a stack to start: ulimit -s allows " + Kilobytes(room.stack) +
               " kB, a start needs " + Kilobytes(kStackToStart) + " kB";
    }
    const rlim_t threadStacks = SaturatingProduct(
        kThreadsToStart, room.stack == RLIM_INFINITY ? kUnlimitedThreadStack : room.stack);
    struct Bound {
        rlim_t limit;
        rlim_t mapped;
        rlim_t headroom;
        const char* option;
    };
    for (const Bound& b : {Bound{room.addressSpace, room.mapped, kAddressSpaceHeadroom, "-v"},
                           Bound{room.data, room.dataMapped, kDataHeadroom, "-d"}}) {
        if (b.limit == RLIM_INFINITY || b.mapped == 0)
            continue;
        const rlim_t needed = SaturatingSum(SaturatingSum(b.mapped, threadStacks), b.headroom);
        if (b.limit < needed) {
            const std::string allowed = std::string("not enough memory to start: ulimit ") +
                                        b.option + " allows " + Kilobytes(b.limit) + " kB";
            // A need that stopped at the largest size has no number worth saying.
            if (needed == RLIM_INFINITY - 1) {
                return allowed + ", too little for any start with ulimit -s at " +
                       Kilobytes(room.stack) + " kB";
            }
            return allowed + ", a start needs about " + Kilobytes(needed) + " kB";
        }
    }
    return {};
}

bool MemoryLimited(const Room& room)
{
    return room.addressSpace != RLIM_INFINITY || room.data != RLIM_INFINITY;
}
