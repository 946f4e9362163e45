#!/usr/bin/env python3
"""panoclip render against ansilove: the same 200 screen files (80-column BIN art to
ansilove) drawn as PNGs by each, one process per file, in paired rounds. Each round
times both tools, the first one in turn, by the wall clock and by the CPU time of
their processes; the ratio of a round is ansilove's time over panoclip's, and the
figures are the median over the rounds with their lowest and highest."""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROWS, COLUMNS = 25, 80
SCREENS = 200
ROUNDS = 7
MEASURES = ("wall clock", "CPU time")
SEED = 437


def art_screen(rng):
    """Runs of one character in one attribute, as drawn art has: blocks, shades, lines, text."""
    characters = b" \xdb\xdc\xdf\xb0\xb1\xb2\xc4\xcd\xb3\xba" + bytes(range(0x41, 0x5B)) + bytes(range(0x61, 0x7B))
    screen = bytearray()
    while len(screen) < ROWS * COLUMNS * 2:
        cell = bytes([rng.choice(characters), rng.randrange(256)])
        screen += cell * rng.randint(1, 12)
    return bytes(screen[:ROWS * COLUMNS * 2])


def write_art_screens(folder, count, rng):
    """The names of `count` new screen files of art in `folder`."""
    names = []
    for number in range(count):
        name = os.path.join(folder, f"screen{number:03}.bin")
        with open(name, "wb") as f:
            f.write(art_screen(rng))
        names.append(name)
    return names


def seconds_for(commands):
    """The wall clock and the CPU time (user and system, of the processes run) of the commands."""
    wall, cpu = time.perf_counter(), os.times()
    for command in commands:
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, timeout=60)
    after = os.times()
    return {"wall clock": time.perf_counter() - wall,
            "CPU time": after.children_user + after.children_system - cpu.children_user - cpu.children_system}


def spread(values, form):
    return f"{form.format(statistics.median(values))} ({form.format(min(values))} to {form.format(max(values))})"


def main():
    panoclip = sys.argv[1]
    if not shutil.which("ansilove"):
        sys.exit("render benchmark: ansilove is not installed (Debian package ansilove)")
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as folder:
        names = write_art_screens(folder, SCREENS, rng)
        tools = {
            "panoclip render": [[panoclip, "render", name, "-o", name + ".panoclip.png"] for name in names],
            "ansilove": [["ansilove", "-q", "-c", str(COLUMNS), "-o", name + ".ansilove.png", name] for name in names],
        }
        rounds = []
        for number in range(ROUNDS):
            order = list(tools) if number % 2 == 0 else list(reversed(tools))
            rounds.append({tool: seconds_for(tools[tool]) for tool in order})
    print(f"render benchmark: {SCREENS} screen files as 640 x 400 PNGs, one process per file; "
          f"the median of {ROUNDS} paired rounds (lowest to highest)")
    for tool in tools:
        for measure in MEASURES:
            seconds = [r[tool][measure] for r in rounds]
            per_file = [s / SCREENS * 1000 for s in seconds]
            print(f"  {tool:16} {measure:10} {spread(seconds, '{:.3f}')} s, {spread(per_file, '{:.2f}')} ms a file")
    for measure in MEASURES:
        ratios = [r["ansilove"][measure] / r["panoclip render"][measure] for r in rounds]
        print(f"  ansilove / panoclip render by {measure}: {spread(ratios, '{:.2f}')}")


if __name__ == "__main__":
    main()
