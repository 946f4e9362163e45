"""DOS's memory chain as MCBLIST.COM writes it, for tests of where PANOCLIP is resident
and of what it gives back."""

import collections
import re

CONVENTIONAL_END = 0xA000
PARAGRAPH = 16
# The most memory PANOCLIP keeps resident, as its link checks.
RESIDENT_BUDGET = 20480

Block = collections.namedtuple("Block", "segment owner paragraphs name")


def parse(listing):
    """The blocks of MCBLIST's listing; segment is the block's own (its MCB's + 1)."""
    blocks = []
    for line in listing.decode("ascii").splitlines():
        m = re.fullmatch(r"([0-9A-F]{4}) ([0-9A-F]{4}) ([0-9A-F]{4}) (.{8})", line)
        if not m:
            raise AssertionError(f"MCBLIST wrote {line!r}")
        mcb, owner, paragraphs = (int(m.group(i), 16) for i in (1, 2, 3))
        blocks.append(Block(mcb + 1, owner, paragraphs, m.group(4).rstrip(".")))
    return blocks


def merged(blocks):
    """The chain with neighbouring free blocks taken together, as DOS joins them when
    it next allocates: what a program that gave back everything leaves."""
    out = []
    for block in blocks:
        if out and block.owner == 0 and out[-1].owner == 0 and out[-1].segment + out[-1].paragraphs + 1 == block.segment:
            last = out.pop()
            block = Block(last.segment, 0, last.paragraphs + 1 + block.paragraphs, "")
        elif block.owner == 0:
            block = Block(block.segment, 0, block.paragraphs, "")
        out.append(block)
    return out


def program_block(blocks, name):
    """The block of the program `name`: its own owner, its name in the MCB."""
    found = [b for b in blocks if b.owner == b.segment and b.name == name]
    if len(found) != 1:
        raise AssertionError(f"{len(found)} blocks of {name} in the chain: {blocks}")
    return found[0]
