#!/usr/bin/env python3
"""Fails when the resident image of a COM program refers into its transient part.

The transient part (installer or main) is overwritten once the program runs, so a
resident reference into it (a shared inline function kept from a transient object,
a pointer to transient data) would break only later. The ELF is linked with -q, so
its relocations survive; each one in .resident must resolve outside .transient."""
import re
import subprocess
import sys

def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


def main(elf):
    sections = {}
    for m in re.finditer(r"^\s*\[\s*(\d+)\]\s+(\S+)", readelf("-S", elf), re.M):
        sections[m.group(1)] = m.group(2)
    symbol_sections = {}
    for line in readelf("-s", elf).splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[0].endswith(":") and fields[0][:-1].isdigit():
            value, ndx, name = fields[1], fields[6], fields[7]
            symbol_sections[(name, int(value, 16))] = sections.get(ndx, ndx)
    bad = []
    in_resident = False
    for line in readelf("-r", elf).splitlines():
        if line.startswith("Relocation section"):
            in_resident = "'.rel.resident'" in line
            continue
        fields = line.split()
        if not in_resident or len(fields) < 5 or not re.fullmatch(r"[0-9a-f]{8}", fields[0]):
            continue
        offset, value, name = fields[0], int(fields[3], 16), fields[4]
        target = name if name.startswith(".") else symbol_sections.get((name, value))
        if target == ".transient":
            bad.append(f"  at {offset}: {name}")
    if bad:
        print(f"{elf}: resident code refers into the transient part:", *bad, sep="\n", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
