// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "start_limits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

constexpr rlim_t kKiB = 1024;
constexpr rlim_t kMiB = 1024 * 1024;
constexpr rlim_t kNone = RLIM_INFINITY;

struct RoomCase {
    const char* name;
    Room room;
    std::string refused;  // empty: the start goes on
    bool limited;
};

// The program's and its libraries' 80 MiB mapped, 20 MiB of it data, as a start finds them.
constexpr rlim_t kMapped = 80 * kMiB;
constexpr rlim_t kData = 20 * kMiB;

const RoomCase kRooms[] = {
    {"no limit at all", {kNone, kNone, kNone, kMapped, kData}, "", false},
    {"a stack below 512 kB",
     {64 * kKiB, kNone, kNone, kMapped, kData},
     "too small a stack to start: ulimit -s allows 64 kB, a start needs 512 kB",
     false},
    {"a stack of 512 kB", {512 * kKiB, kNone, kNone, kMapped, kData}, "", false},
    // 80 MiB mapped, three threads' 2 MiB stacks and 32 MiB to spare: 120832 kB.
    {"address space below the need, stack unlimited",
     {kNone, 120000 * kKiB, kNone, kMapped, kData},
     "not enough memory to start: ulimit -v allows 120000 kB, a start needs about 120832 kB",
     true},
    {"address space at the need", {kNone, 120832 * kKiB, kNone, kMapped, kData}, "", true},
    // With an 8 MiB stack each thread's stack is 8 MiB: 80 + 24 + 32 MiB.
    {"address space below the need of 8 MiB stacks",
     {8 * kMiB, 130000 * kKiB, kNone, kMapped, kData},
     "not enough memory to start: ulimit -v allows 130000 kB, a start needs about 139264 kB",
     true},
    // 20 MiB of data, three 2 MiB stacks and 16 MiB to spare: 43008 kB.
    {"data below the need",
     {kNone, kNone, 40000 * kKiB, kMapped, kData},
     "not enough memory to start: ulimit -d allows 40000 kB, a start needs about 43008 kB",
     true},
    {"what is mapped not known: let be", {kNone, 1000 * kKiB, 1000 * kKiB, 0, 0}, "", true},
    // Three stacks of this size come to just past 2^64 bytes: a sum that wrapped would be
    // 2 kB, and let the start through.
    {"a stack whose threads' stacks wrap a size",
     {6004799503160662 * kKiB, 400000 * kKiB, kNone, kMapped, kData},
     "not enough memory to start: ulimit -v allows 400000 kB, too little for any start with "
     "ulimit -s at 6004799503160662 kB",
     true},
};

void PrintTo(const RoomCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartLimits : public testing::TestWithParam<RoomCase> {};

TEST_P(StartLimits, RefusesInOneLineWhatHasNoRoom)
{
    EXPECT_EQ(TooLittleRoom(GetParam().room), GetParam().refused);
    EXPECT_EQ(MemoryLimited(GetParam().room), GetParam().limited);
}

INSTANTIATE_TEST_SUITE_P(Rooms, StartLimits, testing::ValuesIn(kRooms),
                         [](const testing::TestParamInfo<RoomCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// What is mapped is read from /proc, in bytes.
TEST(StartLimitsNow, ReadsWhatIsMapped)
{
    const Room now = RoomNow();
    EXPECT_GT(now.mapped, now.dataMapped);
    EXPECT_GT(now.dataMapped, 0u);
    EXPECT_EQ(now.mapped % 1024, 0u);
}

}  // namespace
