#!/usr/bin/env python3
"""Self-display files made by the tool, run in DOSBox over a known background: exactly
the block's cells change, at the place and page the command line asks for, and a
refused command line exits with code 1 and draws nothing."""
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

BACKGROUND = files.pattern_screen(1)
SOURCE = files.pattern_screen(2)

# One row of eight cells: XXXXXX in 07h, then ab in 70h.
EXAMPLE = bytearray(dosbox.screen_from_text([b"XXXXXXab"]))
EXAMPLE[13] = EXAMPLE[15] = 0x70
EXAMPLE = bytes(EXAMPLE)
EXAMPLE_BLOCK = (0, 0, 0, 7)

# (name, file, command tail, exit code, where the block's top-left cell lands or None)
COLOUR_CASES = [
    ("no options", "W.COM", "", 0, (3, 10)),
    ("column option", "W.COM", "-c0", 0, (3, 0)),
    ("row option", "W.COM", "/r5", 0, (5, 10)),
    ("row option capital", "W.COM", "-R5", 0, (5, 10)),
    ("row with leading zeros", "W.COM", "/R005", 0, (5, 10)),
    ("row and column", "W.COM", "/R5 /C3", 0, (5, 3)),
    ("both at their bounds", "W.COM", "/R24 /c72", 0, (24, 72)),
    ("options without a blank between", "W.COM", "/R5/C3", 1, None),
    ("letter then blank", "W.COM", "/R /C3", 1, None),
    ("value after a blank", "W.COM", "/R 5", 1, None),
    ("row past its bound", "W.COM", "/R25", 1, None),
    ("column past its bound", "W.COM", "/C73", 1, None),
    ("unknown letter", "W.COM", "/X1", 1, None),
    ("no switch character", "W.COM", "R5", 1, None),
    ("letter in the value", "W.COM", "/R5x", 1, None),
    ("given twice", "W.COM", "/R0 /R0", 1, None),
    ("page past its bound", "W.COM", "/P4", 1, None),
    ("whole screen at its only place", "F.COM", "/R0 /C0", 0, (0, 0)),
    ("whole screen moved down", "F.COM", "/R1", 1, None),
    ("whole screen moved right", "F.COM", "/C1", 1, None),
    ("inner block", "B.COM", "", 0, (20, 70)),
    ("inner block moved", "B.COM", "/r2 /C1", 0, (2, 1)),
]


class DisplayProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as folder:
            cls.programs = {
                "W.COM": (files.encode(folder, EXAMPLE, "com", EXAMPLE_BLOCK, (3, 10)), EXAMPLE, EXAMPLE_BLOCK),
                "F.COM": (files.encode(folder, SOURCE, "com"), SOURCE, (0, 0, 24, 79)),
                "B.COM": (files.encode(folder, SOURCE, "com", (6, 30, 10, 39), (20, 70)), SOURCE, (6, 30, 10, 39)),
            }

    def program_files(self):
        return dict({name: data for name, (data, _, _) in self.programs.items()}, **{"BG.BIN": BACKGROUND})

    def expected(self, program, at):
        if at is None:
            return BACKGROUND
        _, source, block = self.programs[program]
        return files.with_block_drawn(BACKGROUND, source, block, at)

    def test_worked_example_file(self):
        data = self.programs["W.COM"][0]
        self.assertEqual(len(data), 258)
        self.assertEqual(data[246:], bytes.fromhex("06 10 58 61 62 06 08 07 70 01 00 70"))

    def test_colour_display(self):
        batch = []
        for i, (_, program, tail, _, _) in enumerate(COLOUR_CASES):
            batch += ["SCRLOAD BG.BIN", f"RUNCODE C{i}.TXT {program} {tail}".rstrip(), f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(self.program_files(), batch) as run:
            for i, (name, program, _, code, at) in enumerate(COLOUR_CASES):
                with self.subTest(name):
                    self.assertEqual(run.exit_code(f"C{i}.TXT"), code)
                    dosbox.assert_screens_equal(self.expected(program, at), run.screen(f"S{i}.BIN"))

    def test_page_option(self):
        batch = ["SCRLOAD BG.BIN", "SCRLOAD BG.BIN 3", "RUNCODE C1.TXT W.COM /P3", "SCRDUMP P0.BIN 0",
                 "SCRDUMP P3.BIN 3"]
        with dosbox.run_headless(self.program_files(), batch) as run:
            self.assertEqual(run.exit_code("C1.TXT"), 0)
            dosbox.assert_screens_equal(BACKGROUND, run.screen("P0.BIN"))
            dosbox.assert_screens_equal(self.expected("W.COM", (3, 10)), run.screen("P3.BIN"))

    def test_monochrome_display(self):
        batch = ["SCRLOAD BG.BIN", "RUNCODE C1.TXT W.COM", "SCRDUMP S1.BIN",
                 "SCRLOAD BG.BIN", "RUNCODE C2.TXT W.COM /R7 /C0", "SCRDUMP S2.BIN",
                 "SCRLOAD BG.BIN", "RUNCODE C3.TXT W.COM /P0", "SCRDUMP S3.BIN"]
        with dosbox.run_headless(self.program_files(), batch, machine="hercules") as run:
            self.assertEqual(run.exit_code("C1.TXT"), 0)
            dosbox.assert_screens_equal(self.expected("W.COM", (3, 10)), run.screen("S1.BIN"))
            self.assertEqual(run.exit_code("C2.TXT"), 0)
            dosbox.assert_screens_equal(self.expected("W.COM", (7, 0)), run.screen("S2.BIN"))
            self.assertEqual(run.exit_code("C3.TXT"), 1, "the page option is refused in mode 7")
            dosbox.assert_screens_equal(BACKGROUND, run.screen("S3.BIN"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
