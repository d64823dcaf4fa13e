// SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
// SPDX-License-Identifier: MIT
// Prints the search's lines for a digit count, one a line: what the window must list.
// usage: emirp_lines DIGITS
#include "emirp_search.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: emirp_lines DIGITS\n");
        return 2;
    }
    std::vector<std::string> lines;
    emirp::VectorSink sink(lines);
    try {
        emirp::FindEmirps(std::atoi(argv[1]), sink);
    } catch (const emirp::Error& error) {
        std::fprintf(stderr, "emirp_lines: %s\n", error.what());
        return 2;
    }
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}
