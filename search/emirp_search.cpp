// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
#include "emirp_search.h"

#include <cmath>
#include <limits>

namespace emirp {

namespace {
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::string_view kSuffix = " is an emirp";

// n's decimal digits followed by the suffix.
std::string ResultLine(std::int32_t n)
{
    std::string line = std::to_string(n);
    line += kSuffix;
    return line;
}
}  // namespace

bool IsPrime(std::int32_t n)
{
    // The filter below would call 2, 3 and 5 composite; the search never asks below 10.
    if (n < 7)
        return n == 2 || n == 3 || n == 5;
    if (n % 2 == 0)
        return false;
    if (n % 3 == 0)
        return false;
    if (n % 5 == 0)
        return false;

    bool prime = true;
    const auto bound = static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
    for (std::int32_t d = 7; prime && d <= bound; ++d) {
        if ((n / d) * d == n)
            prime = false;
    }
    return prime;
}

std::int32_t ReverseDigits(std::int32_t n)
{
    std::int32_t value = 0;
    while (n > 0) {
        const std::int32_t digit = n % 10;
        if (value > (kInt32Max - digit) / 10)
            throw Error("ReverseDigits: the reversal of a number does not fit in 32 bits");
        value = value * 10 + digit;
        n /= 10;
    }
    return value;
}

std::int32_t IntegerPower(std::int32_t base, std::int32_t exponent)
{
    // The product stops changing for these bases; a plain loop would spin up to 2^31 times.
    if (exponent <= 0)
        return 1;
    if (base == 0 || base == 1)
        return base;
    if (base == -1)
        return exponent % 2 == 0 ? 1 : -1;

    std::int32_t result = 1;
    for (std::int32_t i = 0; i < exponent; ++i) {
        const std::int64_t product = std::int64_t{result} * base;
        if (product > kInt32Max || product < std::numeric_limits<std::int32_t>::min())
            throw Error("IntegerPower: the power does not fit in 32 bits");
        result = static_cast<std::int32_t>(product);
    }
    return result;
}

void FindEmirps(std::int32_t digitCount, LineSink& sink)
{
    if (digitCount < kMinDigits || digitCount > kMaxDigits)
        throw Error("FindEmirps: the digit count must be from 2 to 9, not " +
                    std::to_string(digitCount));

    const std::int32_t lower = IntegerPower(10, digitCount - 1);
    const std::int32_t upper = lower * 10 - 1;
    std::int32_t found = 0;
    // The count is raised before the line goes out and tested before each candidate,
    // so the last search stops after kMaxLines lines.
    for (std::int32_t n = lower; n <= upper && found < kMaxLines; ++n) {
        const std::int32_t r = ReverseDigits(n);
        if (IsPrime(n) && IsPrime(r) && r != n) {
            ++found;
            sink.Add(ResultLine(n));
        }
    }
}

}  // namespace emirp
