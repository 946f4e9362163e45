#!/usr/bin/env python3
"""panoclip render against ansilove: the same 200 screen files (80-column BIN art to
ansilove) drawn as PNGs by each, one process per file, and the ratio of their times."""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

ROWS, COLUMNS = 25, 80
SCREENS = 200
ROUNDS = 3  # the best of three rounds, each tool in turn, damps a busy machine's noise
SEED = 437


def art_screen(rng):
    """Runs of one character in one attribute, as drawn art has: blocks, shades, lines, text."""
    characters = b" \xdb\xdc\xdf\xb0\xb1\xb2\xc4\xcd\xb3\xba" + bytes(range(0x41, 0x5B)) + bytes(range(0x61, 0x7B))
    screen = bytearray()
    while len(screen) < ROWS * COLUMNS * 2:
        cell = bytes([rng.choice(characters), rng.randrange(256)])
        screen += cell * rng.randint(1, 12)
    return bytes(screen[:ROWS * COLUMNS * 2])


def seconds_for(commands):
    start = time.perf_counter()
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, timeout=60)
    return time.perf_counter() - start


def main():
    panoclip = sys.argv[1]
    if not shutil.which("ansilove"):
        sys.exit("render benchmark: ansilove is not installed (Debian package ansilove)")
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as folder:
        names = []
        for number in range(SCREENS):
            name = os.path.join(folder, f"screen{number:03}.bin")
            with open(name, "wb") as f:
                f.write(art_screen(rng))
            names.append(name)
        tools = {
            "panoclip render": [[panoclip, "render", name, "-o", name + ".panoclip.png"] for name in names],
            "ansilove": [["ansilove", "-q", "-c", str(COLUMNS), "-o", name + ".ansilove.png", name] for name in names],
        }
        best = {tool: min(seconds_for(commands) for _ in range(ROUNDS)) for tool, commands in tools.items()}
    print(f"render benchmark: {SCREENS} screen files as 640 x 400 PNGs, best of {ROUNDS} rounds")
    for tool, seconds in best.items():
        print(f"  {tool:16} {seconds:7.3f} s  {seconds / SCREENS * 1000:6.2f} ms a file")
    print(f"  ansilove / panoclip render: {best['ansilove'] / best['panoclip render']:.2f}")


if __name__ == "__main__":
    main()
