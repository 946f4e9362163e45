#!/usr/bin/env python3
"""ANSI files typed in DOSBox draw the block's cells again with their colours and at their
place, as far as DOSBox's own ANSI handling goes. It does not know ESC[=7l (it prints
"7l" where the cursor stands), so only the block's cells are compared. Its reset (code 0)
gives white on black, like ANSI.SYS, and a reset alone keeps the attributes already on
the screen: the encoder writes the foreground after every reset and at the block's start.
A file expects the console as a fresh prompt leaves it, so each is typed after a reset or
in a DOSBox of its own."""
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
