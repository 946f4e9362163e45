#!/usr/bin/env python3
"""Prints the size of a COM program's code and data by subsystem, from its linker map.

usage: map_sizes.py PROGRAM.map
Sizes are in bytes; "resident" covers the resident image (.resident and .bss),
"transient" the part that runs once at start and is then overwritten."""
import collections
import re
import sys

KINDS = {".text": "code", ".entry": "code", ".rodata": "constants", ".data": "data", ".settings_block": "data",
         ".bss": "bss"}
INPUT = re.compile(r"^\s*(\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+\.o)\s*$")


def subsystem(path):
    m = re.search(r"\.dir/(?:__/)*(.*)\.(?:cpp|S)\.o$", path)
    if not m:
        return path
    parts = m.group(1).split("/")
    return parts[0] if len(parts) > 1 else m.group(1)


def main(map_path):
    sizes = collections.defaultdict(lambda: collections.Counter())
    pending = None
    output = None
    for line in open(map_path):
        header = re.match(r"^(\.\S+)", line)
        if header:
            output = header.group(1)
        m = INPUT.match(line)
        if m is None and re.match(r"^\s+\.\S+\s*$", line):
            pending = line.split()[0]
            continue
        if m is None:
            pending = None if not line.strip() else pending
            continue
        section = m.group(1) or pending
        pending = None
        size = int(m.group(3), 16)
        if size == 0 or section is None or output not in (".resident", ".bss", ".transient", ".working_storage"):
            continue
        kind = next((k for prefix, k in KINDS.items() if section.startswith(prefix)), section)
        if output == ".transient":
            kind = "transient"
        sizes[subsystem(m.group(4))][kind] += size
    columns = ["code", "constants", "data", "bss", "transient"]
    print(f"{'subsystem':<14}" + "".join(f"{c:>11}" for c in columns) + f"{'total':>9}")
    totals = collections.Counter()
    for name in sorted(sizes):
        row = sizes[name]
        totals.update(row)
        print(f"{name:<14}" + "".join(f"{row[c]:>11}" for c in columns) + f"{sum(row[c] for c in columns):>9}")
    print(f"{'all':<14}" + "".join(f"{totals[c]:>11}" for c in columns) + f"{sum(totals[c] for c in columns):>9}")


if __name__ == "__main__":
    main(sys.argv[1])
