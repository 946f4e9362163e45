#!/usr/bin/env python3
"""The encoders under DOS give the same bytes as the native build: ENCTEST.COM's four
files and size preview equal the Linux tool's output for the same screens and blocks."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

ALTERNATING = bytes(b for cell in range(2000) for b in (cell & 1, cell & 1))
BOXES = dosbox.screen_from_text([b"\xc9" + b"\xcd" * 30 + b"\xbb", b"\xba" + b" PANOCLIP ".center(30) + b"\xba",
                                 b"\xc8" + b"\xcd" * 30 + b"\xbc"], attr=0x1F)
TOO_COMPLEX = bytes(b for cell in range(2000) for b in (ord("x"), 0x07 if cell % 2 == 0 else 0x70))

# (name, screen, block, display location)
CASES = [
    ("random whole screen", files.pattern_screen(3), None, None),
    ("blank screen", dosbox.screen_from_text([]), None, None),
    ("least compressible", ALTERNATING, None, None),
    ("box at a display location", BOXES, (0, 0, 2, 31), (10, 20)),
    ("inner block", files.pattern_screen(4), (3, 10, 4, 14), None),
    ("last cell", files.pattern_screen(5), (24, 79, 24, 79), None),
    ("too complex for ANSI", TOO_COMPLEX, None, None),
]
FORMS = ("cmp", "com", "asc", "ans")


def enctest_options(block, at):
    options = ""
    if block:
        options += " /B " + ",".join(map(str, block))
    if at:
        options += " /A " + ",".join(map(str, at))
    return options


class EncodersUnderDos(unittest.TestCase):
    def expected_outputs(self, folder, screen, block, at):
        outputs = {}
        for form in FORMS:
            try:
                outputs[form] = files.encode(folder, screen, form, block, at)
            except Exception:
                outputs[form] = None  # too complex: the tool refuses, ENCTEST writes nothing
        screen_file = os.path.join(folder, "screen.bin")
        sizes_args = ["sizes", "--screen", screen_file] + (["--block", ",".join(map(str, block))] if block else [])
        outputs["sizes"] = files.run_tool(*sizes_args)
        return outputs

    def check_outputs(self, run, directory, expected):
        for form in FORMS:
            path = os.path.join(run.folder, directory, "ENC." + form.upper())
            if expected[form] is None:
                self.assertFalse(os.path.exists(path), f"{form} written for a too-complex block")
                continue
            with open(path, "rb") as f:
                self.assertEqual(f.read(), expected[form], form)
        with open(os.path.join(run.folder, directory, "SIZES.TXT"), "rb") as f:
            self.assertEqual(f.read(), expected["sizes"])

    def test_screens_from_files_and_the_live_page(self):
        test_files = {"ENCTEST.COM": files.dos_program("ENCTEST.COM")}
        batch = []
        for i, (_, screen, block, at) in enumerate(CASES):
            test_files[f"S{i}.BIN"] = screen
            batch += [f"MD D{i}", f"CD D{i}", f"..\\ENCTEST /S ..\\S{i}.BIN{enctest_options(block, at)}", "CD .."]
        # The live text page: the screen is drawn first, then taken as it stands.
        batch += ["MD LIVE", "CD LIVE", "..\\SCRLOAD ..\\S0.BIN", "..\\ENCTEST", "CD .."]
        with tempfile.TemporaryDirectory() as folder, dosbox.run_headless(test_files, batch) as run:
            for i, (name, screen, block, at) in enumerate(CASES):
                with self.subTest(name):
                    self.check_outputs(run, f"D{i}", self.expected_outputs(folder, screen, block, at))
            with self.subTest("live text page"):
                self.check_outputs(run, "LIVE", self.expected_outputs(folder, CASES[0][1], None, None))


if __name__ == "__main__":
    unittest.main(verbosity=2)
