// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// libFuzzer harness: every routine on arbitrary 32-bit arguments, against definitions that
// share no code with it (Miller-Rabin, 64-bit digit arithmetic, saturating square-and-multiply).
#include "emirp_search.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// The 32-bit limits held in 64 bits, so wider reference results compare with them without
// narrowing.
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

// Aborting makes libFuzzer count the input as a crash and keep it for replay.
[[noreturn]] void Finding(const char* what, std::int64_t a, std::int64_t b = 0)
{
    std::fprintf(stderr, "FINDING: %s (%lld, %lld)\n", what, static_cast<long long>(a),
                 static_cast<long long>(b));
    std::abort();
}

// Takes the exponent's bits from the lowest up, squaring base at each. For 3^5 mod 7, result
// becomes 3, base goes 2 then 4, and 3 * 4 mod 7 gives 5. The modulus must stay below 2^32 or the
// products overflow; callers pass less than 2^31.
std::uint64_t PowMod(std::uint64_t base, std::uint64_t exp, std::uint64_t mod)
{
    std::uint64_t result = 1;
    base %= mod;
    for (; exp; exp >>= 1, base = base * base % mod)
        if (exp & 1)
            result = result * base % mod;
    return result;
}

// Deterministic Miller-Rabin; bases 2, 3, 5, 7 decide every n below 3,215,031,751.
bool ReferencePrime(std::int64_t n)
{
    if (n < 2)
        return false;
    // Settles multiples of the bases here, so that below n is odd and no base is 0 modulo n.
    for (std::int64_t p : {2, 3, 5, 7})
        if (n % p == 0)
            return n == p;
    const auto m = static_cast<std::uint64_t>(n);
    // Splits m - 1 into d * 2^s with d odd: for 13, 12 gives d = 3 and s = 2.
    std::uint64_t d = m - 1;
    int s = 0;
    for (; d % 2 == 0; d /= 2)
        ++s;
    for (std::uint64_t a : {2u, 3u, 5u, 7u}) {
        std::uint64_t x = PowMod(a, d, m);
        if (x == 1 || x == m - 1)
            continue;
        bool composite = true;
        // Squares up to s - 1 times, looking for m - 1. For 13 and base 2, x starts at 8, and 64
        // mod 13 = 12 clears that base. A base that never gets there proves n composite.
        for (int r = 1; r < s && composite; ++r) {
            x = x * x % m;
            composite = x != m - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

// Trailing zeros vanish, so 120 gives 21, and zero or a negative gives 0. A ten-digit result may
// pass 32 bits, hence the wider type.
std::int64_t ReferenceReverse(std::int64_t n)
{
    std::int64_t value = 0;
    for (; n > 0; n /= 10)
        value = value * 10 + n % 10;
    return value;
}

// Square-and-multiply with magnitudes saturated at 2^40: a product of nonzero factors never
// shrinks, so a result beyond the 32-bit range stays beyond it.
__int128 Saturate(__int128 v)
{
    // Two capped factors multiply to at most 2^80, well within 128 bits.
    constexpr __int128 kCap = __int128{1} << 40;
    return v > kCap ? kCap : v < -kCap ? -kCap : v;
}

// The exact power, or nothing when it leaves the 32-bit range.
std::optional<std::int64_t> ReferencePower(std::int64_t base, std::int64_t exponent)
{
    __int128 result = 1;
    __int128 square = base;
    // For 3^5, result is 3, square goes 9 then 81, and 3 * 81 = 243. A zero or negative exponent
    // skips the loop and leaves 1, which is then the answer expected of IntegerPower.
    for (std::int64_t e = exponent; e > 0; e >>= 1) {
        if (e & 1)
            result = Saturate(result * square);
        square = Saturate(square * square);
    }
    if (result < kMin || result > kMax)
        return std::nullopt;
    return static_cast<std::int64_t>(result);
}

void CheckIsPrime(std::int32_t n)
{
    if (emirp::IsPrime(n) != ReferencePrime(n))
        Finding("IsPrime", n);
}

void CheckReverseDigits(std::int32_t n)
{
    const std::int64_t expected = ReferenceReverse(n);
    try {
        const std::int32_t got = emirp::ReverseDigits(n);
        if (expected > kMax || got != expected)
            Finding("ReverseDigits", n, got);
    } catch (const emirp::Error&) {
        // Refusing is right only when the reversal passes the 32-bit maximum. Exceptions of other
        // types are not caught, so they end the run as findings too.
        if (expected <= kMax)
            Finding("ReverseDigits threw", n);
    }
}

void CheckIntegerPower(std::int32_t base, std::int32_t exponent)
{
    const std::optional<std::int64_t> expected = ReferencePower(base, exponent);
    try {
        const std::int32_t got = emirp::IntegerPower(base, exponent);
        if (!expected || got != *expected)
            Finding("IntegerPower", base, exponent);
    } catch (const emirp::Error&) {
        if (expected)
            Finding("IntegerPower threw", base, exponent);
    }
}

// Only the cheap path: a digit count outside 2 to 9 is refused before the sink is touched.
void CheckDigitCount(std::int32_t digits)
{
    if (digits >= emirp::kMinDigits && digits <= emirp::kMaxDigits)
        return;
    std::vector<std::string> lines;
    emirp::VectorSink sink(lines);
    try {
        emirp::FindEmirps(digits, sink);
        // Reached only if the call returned normally; Finding aborts, so the handler below never
        // sees it.
        Finding("FindEmirps accepted", digits);
    } catch (const emirp::Error&) {
        if (!lines.empty())
            Finding("FindEmirps wrote before refusing", digits);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Input that runs short still yields values, so size needs no check. Saved inputs depend on
    // the order of these three reads.
    const auto n = input.ConsumeIntegral<std::int32_t>();
    const auto base = input.ConsumeIntegral<std::int32_t>();
    const auto exponent = input.ConsumeIntegral<std::int32_t>();
    CheckIsPrime(n);
    CheckReverseDigits(n);
    CheckIntegerPower(base, exponent);
    CheckDigitCount(n);
    return 0;
}
