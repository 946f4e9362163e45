#!/usr/bin/env python3
"""Writes a 4,000-byte demonstration screen: a program's whole screen (a report
viewer with a menu bar, a framed table, a bar chart and a status line) above an
empty row where the DOS prompt comes back. PANOCLIP's menu, at rows 5 to 16 and
columns 10 to 61, leaves the program's edges, chart and totals in sight."""
import sys

ROWS, COLUMNS = 25, 80
PROMPT_ROW = 24
MENU_BAR, WINDOW, FRAME, HEADING, STATUS, PROMPT = 0x70, 0x17, 0x1F, 0x1E, 0x30, 0x07
screen = bytearray(b" " + bytes((WINDOW,))) * (ROWS * COLUMNS)


def put(row, column, text, attribute):
    for i, character in enumerate(text):
        offset = (row * COLUMNS + column + i) * 2
        screen[offset] = character
        screen[offset + 1] = attribute


put(0, 0, b" File  Edit  View  Report  Help".ljust(COLUMNS), MENU_BAR)
put(0, 71, b"\xb3 14:05", MENU_BAR)
put(1, 0, b"\xc9" + b"\xcd" * 78 + b"\xbb", FRAME)
put(1, 32, b" QUARTERLY.RPT ", HEADING)
for row in range(2, 22):
    put(row, 0, b"\xba", FRAME)
    put(row, 79, b"\xba", FRAME)
put(22, 0, b"\xc8" + b"\xcd" * 78 + b"\xbc", FRAME)

put(3, 2, b"Region          Q1       Q2       Q3       Q4      Total", HEADING)
put(3, 63, b"Share", HEADING)
put(4, 2, b"\xc4" * 58, WINDOW)
put(4, 63, b"\xc4" * 15, WINDOW)
regions = [(b"North", 412, 455, 498, 530), (b"South", 380, 362, 401, 444), (b"East", 295, 310, 338, 351),
           (b"West", 520, 548, 533, 590), (b"Central", 188, 201, 226, 240), (b"Coast", 264, 281, 305, 322),
           (b"Hills", 97, 104, 118, 131), (b"Lakes", 143, 150, 139, 162), (b"Plains", 230, 244, 251, 268),
           (b"Islands", 61, 66, 74, 80)]
grand = sum(sum(figures) for _, *figures in regions)
bar_colours = (0x1A, 0x1C, 0x1B, 0x1E, 0x1D)
for i, (name, *figures) in enumerate(regions):
    row = 5 + i
    total = sum(figures)
    put(row, 2, name.ljust(12) + b"".join(b"%9d" % f for f in figures) + b"%11d" % total, WINDOW)
    length = round(total * 60 / grand)
    put(row, 63, b"\xdb" * length + b"\xb0" * (15 - length), bar_colours[i % len(bar_colours)])
put(16, 2, b"\xc4" * 58, WINDOW)
totals = [sum(figures[q] for _, *figures in regions) for q in range(4)]
put(17, 2, b"All regions " + b"".join(b"%9d" % t for t in totals) + b"%11d" % grand, FRAME)
put(17, 63, b"100 %", FRAME)
put(19, 2, b"Figures in thousands of units, from the quarterly returns of every branch.", WINDOW)
put(20, 2, b"Press F10 to snap this screen with PANOCLIP.", HEADING)
put(23, 0, b" F1 Help  F3 Open  F5 Print  F10 PANOCLIP  Esc Quit".ljust(COLUMNS), STATUS)
put(23, 66, b"Line 1 of 42", STATUS)
put(PROMPT_ROW, 0, b" " * COLUMNS, PROMPT)

with open(sys.argv[1], "wb") as out:
    out.write(screen)
