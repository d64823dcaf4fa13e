#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quinnet #5 developers
# SPDX-License-Identifier: MIT
"""Writes the seed corpus: argument triples (n, base, exponent) at the routines' edges."""
import pathlib
import struct

SEEDS = [
    (0, 10, 8), (-1, 10, 9), (-2**31, 2, 31), (2**31 - 1, -2, 31), (49, 46341, 2),
    (121, 10, 10), (1463847412, 3, 19), (1563847412, -1, 2**31 - 1), (120, 0, 0),
    (97, 1, 2**31 - 1), (2147117569, -3, 3), (10, 2, 30),
]


def provider_bytes(value):
    # FuzzedDataProvider reads an int32 from the input's end, most significant byte last in
    # memory, as an offset from INT32_MIN.
    return struct.pack("<I", (value + 2**31) % 2**32)


corpus = pathlib.Path(__file__).with_name("corpus")
corpus.mkdir(exist_ok=True)
for i, (n, base, exponent) in enumerate(SEEDS):
    data = provider_bytes(exponent) + provider_bytes(base) + provider_bytes(n)
    (corpus / f"seed-{i:02d}").write_bytes(data)
