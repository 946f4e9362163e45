#!/usr/bin/env python3
"""ANSI files typed in DOSBox draw the block's cells again with their colours and at their
place, as far as DOSBox's own ANSI handling goes. It does not know ESC[=7l (it prints
"7l" where the cursor stands), so only the block's cells are compared. Its reset (code 0)
gives white on black, like ANSI.SYS, and a reset alone keeps the attributes already on
the screen: the encoder writes the foreground after every reset and at the block's start.
A file expects the console as a fresh prompt leaves it, so each is typed after a reset or
in a DOSBox of its own.

The tool's reader of ANS files is checked against DOSBox too: the same files typed in
DOSBox give the screen the tool decodes from them, once ESC[=7l is read as DOSBox reads
it. Left out are what DOSBox does otherwise: a LF alone (it also returns the cursor to
column 0), code 8, sequences holding control bytes or quotes, ESC[?7h."""
import random
import subprocess
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

# Foreground and background colours, bold and blink, in every order.
ATTRIBUTES = (0x07, 0x1E, 0x2F, 0x4E, 0x71, 0x0F, 0x83, 0x9E, 0x17, 0x03, 0x05, 0x61, 0xC3, 0xF4)
RESET = b"\x1b[0m"

# (name, block): away from the top rows, where the cursor stands when TYPE starts.
BLOCKS = [
    ("inner block", (5, 10, 12, 49)),
    ("right edge", (14, 60, 16, 79)),
    ("bottom row", (24, 0, 24, 39)),
    ("single cell", (9, 9, 9, 9)),
]
# DOSBox prints the rest of ESC[=7l as text and goes on wrapping at the right edge.
DOSBOX_NO_WRAP = (b"\x1b[=7l", b"7l")
# The bytes the console acts on: a block holding them does not come back from its file.
CONSOLE_CONTROLS = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B}
ENCODED_BLOCKS = 12

# (name, bytes): sequences whose effect DOSBox and ANSI.SYS share.
SEQUENCES = [
    ("CR, BS and TAB", b"abc\rX\x08\x08Y\tZ\x1b[44m\tq\x1b[3;77H\tw"),
    ("CUP, H and f, missing, 0 and clamped", b"\x1b[3;5Ha\x1b[;2fb\x1b[4Hc\x1b[0;0Hd\x1b[99;99999999999Hz"),
    ("CUU, CUD, CUF, CUB", b"\x1b[5;5H\x1b[2Aa\x1b[Bb\x1b[0Cc\x1b[2Dd\x1b[99Ae\x1b[99Df\x1b[99Bg\x1b[99Ch"),
    ("save and restore", b"\x1b[uA\x1b[5;5H\x1b[sab\x1b[10;10Hc\x1b[uX"),
    ("J and K in the attribute", b"ab\x1b[5;5H\x1b[46m\x1b[2Jc\x1b[3;4H\x1b[41m\x1b[Kd\x1b[5;9H\x1b[1Ke"),
    ("m codes", b"\x1b[1ma\x1b[5mb\x1b[0;1mc\x1b[31;44md\x1b[7me\x1b[0;32mf\x1b[1;5;36;41;4mh\x1b[;35mi"
                b"\x1b[1;5;7mj\x1b[31mk" + b"".join(b"\x1b[%d;%dm%d" % (30 + n, 47 - n, n) for n in range(8))),
    ("wrap and scroll", b"top\x1b[1;79Habc\x1b[44m\x1b[20;1H" + b"\r\n".join(b"line%02d" % i for i in range(8))
                        + b"\x1b[25;79HYZ!"),
    ("escapes without [ and unknown sequences", b"a\x1bXb\x1b\x1b[5;5Hc\x1b[12;13rd\x1b[6ne"),
    ("1Ah and a SAUCE record", b"\x1b[33mhi\x1a" + b"SAUCE00" + b"T" * 121),
]


def blanks_as_spaces(screen):
    """The screen with each character 00h as 20h, the blank that shows alike."""
    cells = bytearray(screen)
    cells[0::2] = bytes(0x20 if code == 0 else code for code in screen[0::2])
    return bytes(cells)


def screen_of_page(page, shown):
    """The 25 rows of the page, blank past its end, that the screen `shown` is, its 00h
    read as 20h; where it is none of them, the page's last 25 rows."""
    blank = b" \x07" * dosbox.COLUMNS
    windows = [b"".join((page + [blank] * dosbox.ROWS)[top:top + dosbox.ROWS]) for top in range(len(page) + 1)]
    normal = blanks_as_spaces(shown)
    return next((window for window in windows if window == normal), windows[len(page) - dosbox.ROWS])


def encoded_block_files(folder):
    """ANS files of random blocks of random screens, all attributes among them, that the
    encoder does not refuse."""
    generator = random.Random(14)
    characters = [c for c in range(256) if c not in CONSOLE_CONTROLS]
    found = []
    while len(found) < ENCODED_BLOCKS:
        palette = generator.sample(range(256), generator.randint(1, 24))
        screen = bytes(b for _ in range(dosbox.ROWS * dosbox.COLUMNS)
                       for b in (generator.choice(characters), generator.choice(palette)))
        top, bottom = sorted(generator.randrange(dosbox.ROWS) for _ in range(2))
        left, right = sorted(generator.randrange(dosbox.COLUMNS) for _ in range(2))
        # The corners first: a block in the bottom-right corner scrolls DOSBox's page.
        if len(found) < 2:
            top, left, bottom, right = [(0, 0, 2, 9), (22, 70, 24, 79)][len(found)]
        try:
            found.append(files.encode(folder, screen, "ans", (top, left, bottom, right)))
        except subprocess.CalledProcessError as refused:
            if b"too complex" not in refused.stderr:
                raise
    return found


class AnsiFilesInDosbox(unittest.TestCase):
    def test_typed_files_draw_the_block(self):
        source = files.pattern_screen(6, attributes=ATTRIBUTES)
        test_files = {"RESET.ANS": RESET}
        batch = []
        with tempfile.TemporaryDirectory() as folder:
            for i, (_, block) in enumerate(BLOCKS):
                test_files[f"B{i}.ANS"] = files.encode(folder, source, "ans", block)
                batch += ["TYPE RESET.ANS", "CLS", f"TYPE B{i}.ANS", f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(test_files, batch) as run:
            for i, (name, (top, left, bottom, right)) in enumerate(BLOCKS):
                with self.subTest(name):
                    shown = run.screen(f"S{i}.BIN")
                    for row in range(top, bottom + 1):
                        width = right - left + 1
                        self.assertEqual(dosbox.cells(shown, row, left, width), dosbox.cells(source, row, left, width),
                                         f"row {row}")

    def test_every_attribute_at_a_fresh_prompt(self):
        """All 128 attributes without blink, black foregrounds and backgrounds among them,
        each block typed at a fresh prompt over a screen of another colour."""
        top, left, rows, width = 10, 8, 4, 32
        block = (top, left, top + rows - 1, left + width - 1)
        orders = [("ascending", list(range(128))),
                  ("black first and after every bold", [a for pair in zip(range(0x08, 0x80, 0x10), range(0x00, 0x80, 0x10))
                                                      for a in pair]
                   + [a for a in range(128) if a & 0x0F not in (0x00, 0x08)])]
        background = bytes((ord("#"), 0x5A)) * (dosbox.ROWS * dosbox.COLUMNS)
        for name, attributes in orders:
            with self.subTest(name):
                self.assertEqual(sorted(attributes), list(range(128)))
                source = bytearray(background)
                for i, attribute in enumerate(attributes):
                    at = ((top + i // width) * dosbox.COLUMNS + left + i % width) * 2
                    source[at:at + 2] = bytes((ord("A") + i % 26, attribute))
                with tempfile.TemporaryDirectory() as folder:
                    form = files.encode(folder, bytes(source), "ans", block)
                test_files = {"BG.BIN": background, "B.ANS": form}
                with dosbox.run_headless(test_files, ["SCRLOAD BG.BIN", "TYPE B.ANS", "SCRDUMP S.BIN"]) as run:
                    shown = run.screen("S.BIN")
                for row in range(top, top + rows):
                    self.assertEqual(dosbox.cells(shown, row, left, width), dosbox.cells(source, row, left, width),
                                     f"row {row}")

    def test_typed_files_show_what_the_tool_decodes(self):
        """The screen a file leaves is the tool's page, 25 rows of it: scrolled down the
        page as far as the file scrolls the screen."""
        with tempfile.TemporaryDirectory() as folder:
            typed = [(f"block {i}", data) for i, data in enumerate(encoded_block_files(folder))] + SEQUENCES
            pages = [files.decode_page(folder, data.replace(*DOSBOX_NO_WRAP)) for _, data in typed]
        test_files = {"RESET.ANS": RESET}
        batch = []
        for i, (_, data) in enumerate(typed):
            test_files[f"T{i}.ANS"] = data
            batch += ["TYPE RESET.ANS", "CLS", f"TYPE T{i}.ANS", f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(test_files, batch) as run:
            for i, (name, _) in enumerate(typed):
                with self.subTest(name):
                    shown = run.screen(f"S{i}.BIN")
                    dosbox.assert_screens_equal(screen_of_page(pages[i], shown), blanks_as_spaces(shown))

if __name__ == "__main__":
    unittest.main(verbosity=2)
