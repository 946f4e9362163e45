#!/usr/bin/env python3
"""decode --all and render --all of a CMP of 2,000 images against the floor of what they
must do: the same files written under temporary names, renamed to their own and put on
the disk by one sync of their filesystem at the end. Each round times the tool and the
floor, the first one in turn, by the wall clock into a new folder; the figures are the
median over the rounds with their lowest and highest."""
import ctypes
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

from render_benchmark import spread, write_art_screens

IMAGES = 2000
DIFFERENT_SCREENS = 50
ROUNDS = 5
SEED = 850
COMMANDS = (("decode --all", "decode", ".bin"), ("render --all", "render", ".png"))

libc = ctypes.CDLL(None, use_errno=True)


def one_sync(folder):
    """Puts the filesystem that holds `folder` on the disk: syncfs(2), else sync(2)."""
    fd = os.open(folder, os.O_RDONLY)
    try:
        if getattr(libc, "syncfs", None) is None or libc.syncfs(fd) != 0:
            os.sync()
    finally:
        os.close(fd)


def tool_seconds(tool, command, series, folder):
    os.mkdir(folder)
    start = time.perf_counter()
    subprocess.run([tool, command, series, "--all", "-o", folder + "/"], check=True, timeout=600)
    return time.perf_counter() - start


def floor_seconds(files, folder):
    """The files written as the tool writes them, each to a temporary renamed over its name."""
    os.mkdir(folder)
    start = time.perf_counter()
    for name, content in files.items():
        temporary = os.path.join(folder, ".new." + name)
        with open(temporary, "wb") as f:
            f.write(content)
        os.rename(temporary, os.path.join(folder, name))
    one_sync(folder)
    return time.perf_counter() - start


def main():
    tool = sys.argv[1]
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as work:
        screens = [subprocess.run([tool, "encode", "--screen", screen, "--format", "cmp", "-o", "-"],
                                  check=True, capture_output=True).stdout
                   for screen in write_art_screens(work, DIFFERENT_SCREENS, rng)]
        series = os.path.join(work, "series.cmp")
        with open(series, "wb") as f:
            f.write(b"".join(screens[number % DIFFERENT_SCREENS] for number in range(IMAGES)))
        print(f"series benchmark: {IMAGES} images of one CMP file, each its own file in a new folder; "
              f"the median of {ROUNDS} paired rounds (lowest to highest)")
        for title, command, extension in COMMANDS:
            sample = os.path.join(work, command + "-sample")
            tool_seconds(tool, command, series, sample)
            files = {}
            for name in sorted(os.listdir(sample)):
                with open(os.path.join(sample, name), "rb") as f:
                    files[name] = f.read()
            assert len(files) == IMAGES and all(name.endswith(extension) for name in files)
            rounds = []
            for number in range(ROUNDS):
                made = {"tool": lambda: tool_seconds(tool, command, series, os.path.join(work, f"{command}-tool{number}")),
                        "floor": lambda: floor_seconds(files, os.path.join(work, f"{command}-floor{number}"))}
                order = ["tool", "floor"] if number % 2 == 0 else ["floor", "tool"]
                rounds.append({which: made[which]() for which in order})
            for which, label in (("tool", f"panoclip {title}"), ("floor", "floor")):
                seconds = [r[which] for r in rounds]
                per_file = [s / IMAGES * 1000 for s in seconds]
                print(f"  {label:22} {spread(seconds, '{:.3f}')} s, {spread(per_file, '{:.3f}')} ms a file")
            ratios = [r["tool"] / r["floor"] for r in rounds]
            print(f"  {title} / floor by wall clock: {spread(ratios, '{:.2f}')}")


if __name__ == "__main__":
    main()
