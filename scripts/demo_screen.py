#!/usr/bin/env python3
"""Writes a 4,000-byte demonstration screen: a framed, coloured panel on a blue desktop."""
import sys

ROWS, COLUMNS = 25, 80
screen = bytearray(b" \x17" * (ROWS * COLUMNS))


def put(row, column, text, attribute):
    for i, character in enumerate(text):
        offset = (row * COLUMNS + column + i) * 2
        screen[offset] = character
        screen[offset + 1] = attribute


put(8, 20, b"\xc9" + b"\xcd" * 38 + b"\xbb", 0x1F)
for row in range(9, 16):
    put(row, 20, b"\xba" + b" " * 38 + b"\xba", 0x1F)
put(16, 20, b"\xc8" + b"\xcd" * 38 + b"\xbc", 0x1F)
put(10, 24, b"PANOCLIP", 0x1E)
put(12, 24, b"a snap block of a DOS text screen,", 0x17)
put(13, 24, b"drawn again by its own COM file", 0x17)
put(14, 24, b"\xdb\xdb\xb2\xb2\xb1\xb1\xb0\xb0", 0x4C)
put(14, 33, b"\x03 \x04 \x05 \x06", 0x1D)

with open(sys.argv[1], "wb") as out:
    out.write(screen)
