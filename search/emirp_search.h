// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Emirp search: the number routines and the search over one digit count.
// Plain 32-bit integer arithmetic; no window or toolkit dependency.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace emirp {

/// Thrown where a result would not fit in 32 bits, or an argument is out of range.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// True exactly when n is prime, for every 32-bit n (0, 1 and negatives are not).
/// Trial division by 7, 8, 9, ... up to the truncated square root, behind a 2-3-5 filter.
bool IsPrime(std::int32_t n);

/// The number whose decimal digits are those of n reversed (120 gives 21).
/// Zero and negative n give 0. Throws Error if the reversal exceeds INT32_MAX.
std::int32_t ReverseDigits(std::int32_t n);

/// base raised to exponent by repeated multiplication; exponent <= 0 gives 1.
/// Throws Error if the result does not fit in 32 bits.
std::int32_t IntegerPower(std::int32_t base, std::int32_t exponent);

/// Ordered text lines that a search appends to, at the end. Never emptied by the search.
class LineSink {
public:
    virtual void Add(std::string_view line) = 0;

protected:
    LineSink() = default;
    LineSink(const LineSink&) = default;
    LineSink& operator=(const LineSink&) = default;
    ~LineSink() = default;
};

/// A sink that appends to a caller's vector.
class VectorSink final : public LineSink {
public:
    explicit VectorSink(std::vector<std::string>& lines) : lines_(lines) {}
    void Add(std::string_view line) override { lines_.emplace_back(line); }

private:
    std::vector<std::string>& lines_;
};

/// Smallest digit count FindEmirps accepts.
inline constexpr std::int32_t kMinDigits = 2;
/// Largest digit count FindEmirps accepts (the largest whose range fits in 32 bits).
inline constexpr std::int32_t kMaxDigits = 9;
/// FindEmirps stops once it has produced this many lines.
inline constexpr std::int32_t kMaxLines = 101;

/// Appends to sink, in ascending order and as each is found, the result line of every
/// emirp with exactly digitCount decimal digits, stopping after kMaxLines lines.
/// Throws Error, before touching sink, unless kMinDigits <= digitCount <= kMaxDigits.
void FindEmirps(std::int32_t digitCount, LineSink& sink);

}  // namespace emirp
