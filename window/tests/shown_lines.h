// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// What a search shows for each digit count: how many lines, the first and the last.
#pragma once

#include <QString>

#include <array>

struct ShownLines {
    int digits;
    int count;
    const char* first;
    const char* last;
};

inline constexpr std::array<ShownLines, 8> kShownLines{{
    {2, 8, "13 is an emirp", "97 is an emirp"},
    {3, 28, "107 is an emirp", "991 is an emirp"},
    {4, 101, "1009 is an emirp", "3719 is an emirp"},
    {5, 101, "10007 is an emirp", "12437 is an emirp"},
    {6, 101, "100049 is an emirp", "103393 is an emirp"},
    {7, 101, "1000033 is an emirp", "1005071 is an emirp"},
    {8, 101, "10000169 is an emirp", "10006177 is an emirp"},
    {9, 101, "100000007 is an emirp", "100008749 is an emirp"},
}};

// The row for 2 to 9 digits.
inline const ShownLines& Shown(int digits)
{
    return kShownLines.at(std::size_t(digits - 2));
}
