#!/usr/bin/env python3
"""ANSI files typed in DOSBox draw the block's cells again with their colours and at their
place, as far as DOSBox's own ANSI handling goes. It does not know ESC[=7l (it prints
"7l" where the cursor stands), so only the block's cells are compared. Its reset (code 0)
gives white on black, like ANSI.SYS, where the encoder takes it to leave a black
foreground: a black-foreground cell after a reset shows white there, so the screens
here use foregrounds that are not black. Each file is typed after a reset, since the
console keeps the attributes that the file before it left."""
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
