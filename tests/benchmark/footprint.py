#!/usr/bin/env python3
"""Prints PANOCLIP's memory footprint: the file, the resident block the link asks DOS
to keep, the block DOS's memory chain holds after loading it in DOSBox, the resident
part by subsystem, and the largest resident functions.

usage: footprint.py BUILD_DIR"""
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
LARGEST = 15


def resident_block_bytes(map_path):
    text = open(map_path).read()
    return int(re.search(r"0x([0-9a-f]+)\s+resident_block_paragraphs =", text).group(1), 16) * 16


def memory_chain_block(com, upper_memory):
    """PANOCLIP's block in DOS's memory chain after PANOCLIP /I in DOSBox: its segment
    and size in bytes."""
    import dosbox_harness as dosbox
    import memory_chain
    with open(com, "rb") as f:
        program = f.read()
    with dosbox.run_headless({"PANOCLIP.COM": program}, ["PANOCLIP /I", "MCBLIST CHAIN.TXT"],
                             upper_memory=upper_memory) as run:
        block = memory_chain.program_block(memory_chain.parse(run.read("CHAIN.TXT")), "PANOCLIP")
        return block.segment, block.paragraphs * memory_chain.PARAGRAPH


def largest_functions(elf):
    symbols = subprocess.run(["readelf", "-sW", "-C", elf], check=True, capture_output=True, text=True).stdout
    resident_end = int(re.search(r"^\s*\d+: ([0-9a-f]+) .* resident_image_end$", symbols, re.M).group(1), 16)
    functions = []
    for line in symbols.splitlines():
        fields = line.split(None, 7)
        if len(fields) == 8 and fields[3] == "FUNC" and int(fields[1], 16) < resident_end:
            functions.append((int(fields[2]), fields[7]))
    return sorted(functions, reverse=True)[:LARGEST]


def main(build):
    com = os.path.join(build, "PANOCLIP.COM")
    map_path = os.path.join(build, "PANOCLIP.map")
    print(f"PANOCLIP.COM file:              {os.path.getsize(com):6} bytes")
    print(f"resident block (link):          {resident_block_bytes(map_path):6} bytes, PSP and working storage included")
    for upper_memory, where in ((True, "with upper memory"), (False, "without")):
        segment, size = memory_chain_block(com, upper_memory)
        print(f"resident block (DOSBox's MCB):  {size:6} bytes at {segment:04X}h, {where}")
    print()
    sys.stdout.flush()
    subprocess.run([sys.executable, os.path.join(SOURCE, "dos", "map_sizes.py"), map_path], check=True)
    print(f"\nlargest resident functions:")
    for size, name in largest_functions(os.path.join(build, "PANOCLIP.elf")):
        print(f"  {size:6}  {name}")


if __name__ == "__main__":
    main(sys.argv[1])
