#!/usr/bin/env python3
"""ANSI files typed in DOSBox draw the block's cells again with their colours and at their
place, as far as DOSBox's own ANSI handling goes: it does not know ESC[=7l (it prints
"7l" where the cursor stands), so only the block's cells are compared."""
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

# Attributes DOSBox's console can set through ANSI codes: foreground and background
# colours, bold and blink.
ATTRIBUTES = (0x07, 0x1E, 0x2F, 0x4E, 0x70, 0x0F, 0x83, 0x9E, 0x17, 0x03, 0x05, 0x61, 0xC3)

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
        test_files = {}
        batch = []
        with tempfile.TemporaryDirectory() as folder:
            for i, (_, block) in enumerate(BLOCKS):
                test_files[f"B{i}.ANS"] = files.encode(folder, source, "ans", block)
                batch += ["CLS", f"TYPE B{i}.ANS", f"SCRDUMP S{i}.BIN"]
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
