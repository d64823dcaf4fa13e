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

// The program's and its libraries' 80 MiB mapped, 20 MiB of it data, as a start finds them.
constexpr rlim_t kMapped = 80 * kMiB;
constexpr rlim_t kData = 20 * kMiB;

// What a refusal says a start needs, in kB; 0 where it names no need.
rlim_t NamedNeed(const std::string& refusal)
{
    const std::string said = "a start needs about ";
    const std::size_t at = refusal.find(said);
    return at == std::string::npos ? 0 : std::stoull(refusal.substr(at + said.size()));
}

enum class Bound { AddressSpace, Data };

Room WithLimit(Room room, Bound bound, rlim_t kb)
{
    (bound == Bound::AddressSpace ? room.addressSpace : room.data) = kb * kKiB;
    return room;
}

struct EdgeCase {
    const char* name;
    Room room;  // without the limit
    Bound bound;
    const char* option;
};

const EdgeCase kEdges[] = {
    {"address space, stack unlimited",
     {kNone, kNone, kNone, kMapped, kData},
     Bound::AddressSpace,
     "-v"},
    {"address space, 8 MiB stacks",
     {8 * kMiB, kNone, kNone, kMapped, kData},
     Bound::AddressSpace,
     "-v"},
    {"address space, a 512 kB stack",
     {512 * kKiB, kNone, kNone, kMapped, kData},
     Bound::AddressSpace,
     "-v"},
    {"data, stack unlimited", {kNone, kNone, kNone, kMapped, kData}, Bound::Data, "-d"},
    {"data, 8 MiB stacks", {8 * kMiB, kNone, kNone, kMapped, kData}, Bound::Data, "-d"},
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string TestName(const char* name)
{
    std::string test = name;
    for (char& c : test)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return test;
}

class StartLimitsEdge : public testing::TestWithParam<EdgeCase> {};

// What a refusal says a start needs is where refusals end: a limit 1 kB short of it is
// refused in the same words, and a limit of it starts. A need wider than what is mapped,
// and no wider than four times it.
TEST_P(StartLimitsEdge, TheNeedNamedIsTheEdge)
{
    const EdgeCase& c = GetParam();
    const std::string refused = TooLittleRoom(WithLimit(c.room, c.bound, 1000));
    const rlim_t need = NamedNeed(refused);
    ASSERT_GT(need, 0u) << refused;
    EXPECT_EQ(refused, std::string("not enough memory to start: ulimit ") + c.option +
                           " allows 1000 kB, a start needs about " + std::to_string(need) + " kB");
    const rlim_t mapped = (c.bound == Bound::AddressSpace ? kMapped : kData) / kKiB;
    EXPECT_GT(need, mapped);
    EXPECT_LE(need, 4 * mapped);

    const std::string under = TooLittleRoom(WithLimit(c.room, c.bound, need - 1));
    EXPECT_EQ(NamedNeed(under), need) << under;
    EXPECT_EQ(TooLittleRoom(WithLimit(c.room, c.bound, need)), "");
    EXPECT_TRUE(MemoryLimited(WithLimit(c.room, c.bound, need)));
}

// A need follows what is mapped, kB for kB, and a larger stack's threads need more.
TEST_P(StartLimitsEdge, TheNeedFollowsWhatIsMappedAndTheStack)
{
    const EdgeCase& c = GetParam();
    const auto needWith = [&c](rlim_t moreMapped, rlim_t stack) {
        Room room = c.room;
        room.mapped += moreMapped;
        room.dataMapped += moreMapped;
        room.stack = stack;
        return NamedNeed(TooLittleRoom(WithLimit(room, c.bound, 1000)));
    };
    const rlim_t need = needWith(0, c.room.stack);
    EXPECT_EQ(needWith(10 * kMiB, c.room.stack), need + 10 * 1024);
    if (c.room.stack != kNone) {
        EXPECT_GT(needWith(0, 2 * c.room.stack), need);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, StartLimitsEdge, testing::ValuesIn(kEdges),
                         [](const testing::TestParamInfo<EdgeCase>& info) {
                             return TestName(info.param.name);
                         });

struct RoomCase {
    const char* name;
    Room room;
    std::string refused;  // empty: the start goes on
    bool limited;
};

const RoomCase kRooms[] = {
    {"no limit at all", {kNone, kNone, kNone, kMapped, kData}, "", false},
    {"a stack below 512 kB",
     {64 * kKiB, kNone, kNone, kMapped, kData},
     "too small a stack to start: ulimit -s allows 64 kB, a start needs 512 kB",
     false},
    {"a stack of 512 kB", {512 * kKiB, kNone, kNone, kMapped, kData}, "", false},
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
                             return TestName(info.param.name);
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
