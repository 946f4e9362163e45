#!/usr/bin/env python3
"""Block selection, LOCATE, the help viewer and printing in DOSBox, driven by real
keystrokes: MENUTEST.COM runs the main menu over a known screen; the test selects a
block with the keyboard, moves the display location with LOCATE, saves the block in
each form, shows help pages A and N, and prints to LPT1. The native build replays the
same keys: every screen but the printout's must be the same in both, and the saved
files must equal the Linux tool's for the same block and location. The printout
shows what DOSBox's BIOS printer service reports."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files
import session_keys

# One attribute, so that the ANSI form of the block stays below its limit.
BACKGROUND = files.pattern_screen(8, attributes=(0x1E,))
# From the whole screen, corner 1 goes down 3 and right 5, corner 2 up 4 and left 10.
BLOCK = (3, 5, 20, 69)
LOCATION = (5, 8)
STEPS = [
    ("the main menu", []),
    ("a block selected", ["b"] + ["Down"] * 3 + ["Right"] * 5 + ["space"] + ["Up"] * 4 + ["Left"] * 10 + ["Return"]),
    ("LOCATE used", ["l", "Down", "Down", "Right", "Right", "Right", "Return"]),
    ("after four saves", ["1", "2", "3", "4"]),
    ("help page A", ["F1"]),
    ("help page N", ["End"]),
    ("after help", ["Escape"]),
]
FORMS = ("cmp", "com", "asc", "ans")
PRINT_ERROR = "PRINT ERROR - press any key"
SECONDS = 120


class SelectionSessionInDosbox(unittest.TestCase):
    def test_selection_locate_help_and_printing(self):
        test_files = {"MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": BACKGROUND}
        batch = ["SCRLOAD BG.BIN", "SCRDUMP BEFORE.BIN", "MENUTEST", "SCRDUMP AFTER.BIN"]
        with tempfile.TemporaryDirectory() as scratch:
            native = os.path.join(scratch, "native")
            os.mkdir(native)
            session_keys.replay(native, BACKGROUND, session_keys.keys_of(STEPS))
            with dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
                run.wait_for_file("MENU.RDY")
                for number, (name, step_keys) in enumerate(STEPS):
                    if step_keys:
                        run.key(*step_keys)
                    run.key("F9")
                    run.wait_for_file(f"SHOT{number:02}.BIN")
                printout = len(STEPS)
                run.key("5", "F9")
                run.wait_for_file(f"SHOT{printout:02}.BIN")
                print_error = dosbox.text_at(run.screen(f"SHOT{printout:02}.BIN"), 6, 12, len(PRINT_ERROR)) == PRINT_ERROR
                if print_error:
                    run.key("x", "F9")
                    run.wait_for_file(f"SHOT{printout + 1:02}.BIN")
                run.key("Escape")
                run.finish()

                for number, (name, _) in enumerate(STEPS):
                    with self.subTest(name):
                        with open(os.path.join(native, f"SHOT{number:02}.BIN"), "rb") as f:
                            dosbox.assert_screens_equal(f.read(), run.screen(f"SHOT{number:02}.BIN"))
                with self.subTest("the help pages on the screen"):
                    self.assertEqual(dosbox.text_at(run.screen("SHOT04.BIN"), 4, 15, 19), "       HELP topics:")
                    self.assertEqual(dosbox.text_at(run.screen("SHOT04.BIN"), 2, 56, 8), " page A ")
                    self.assertEqual(dosbox.text_at(run.screen("SHOT05.BIN"), 3, 15, 7), "CREDITS")
                    self.assertEqual(dosbox.text_at(run.screen("SHOT05.BIN"), 2, 56, 8), " page N ")
                for form in FORMS:
                    with self.subTest(f"the {form.upper()} file equals the Linux tool's"):
                        self.assertEqual(run.read(f"SNAP00.{form.upper()}"),
                                         files.encode(scratch, BACKGROUND, form, block=BLOCK, at=LOCATION))
                # The CMP file keeps the block's place after LOCATE, not where it was cut from,
                # which only the ANSI form records: the ASCII form is the same from either.
                with self.subTest("the ASC file that the tool makes from the CMP file is the program's"):
                    self.assertEqual(files.encode_image(scratch, run.read("SNAP00.CMP"), "asc"), run.read("SNAP00.ASC"))
                with self.subTest("the printout"):
                    after_print = run.screen(f"SHOT{printout + print_error:02}.BIN")
                    self.assertEqual(dosbox.text_at(after_print, 8, 12, 9), "Directory", "the main menu again")
                with self.subTest("the screen after the session"):
                    dosbox.assert_screens_equal(BACKGROUND, run.screen("BEFORE.BIN"))
                    dosbox.assert_screens_equal(run.screen("BEFORE.BIN"), run.screen("AFTER.BIN"))
                # What DOSBox's BIOS says of LPT1, not a test of it.
                print("printing to LPT1 in DOSBox:", "PRINT ERROR window" if print_error else "no error reported")
                print(f"session stack used: {run.read('STACK.TXT').decode().strip()} bytes")


if __name__ == "__main__":
    unittest.main(verbosity=2)
