#!/usr/bin/env python3
"""A pop-up session in DOSBox, driven by real keystrokes: MENUTEST.COM runs the main
menu over a known screen; the test saves the block in each form, meets a file that
exists, the change-name prompt whose F2 finds every name taken, a save that fails and
a directory that does not exist, changes colours and printer port and keeps the
settings. At every F9 the guest writes the screen to
SHOTnn.BIN. The native build replays the same keys over the same screen: every screen,
every file and the settings file must be the same in both, the saved files must equal
the Linux tool's, the ASC and ANS files must be what the tool makes of the saved CMP
file, and the screen after Esc must be the screen before."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files
import session_keys

BACKGROUND = dosbox.screen_from_text(
    [b"C:\\> a program's screen", b"", b"  \xc9\xcd\xcd\xcd\xcd\xcd\xbb  Lines of text the pop-up",
     b"  \xba DOS \xba  appears over and must", b"  \xc8\xcd\xcd\xcd\xcd\xcd\xbc  leave as they were."], attr=0x1E)

# Each step ends with F9, whose snapshot tells that the guest has taken every key before it.
STEPS = [
    ("the main menu", []),
    ("after an ASCII save", ["3"]),
    ("the file-exists window", ["3"]),
    ("after overwriting", ["o"]),
    ("after three more saves", ["1", "2", "4"]),
    ("forename 5", ["f", "5", "Return"]),
    ("5.CMP exists", ["1"]),
    ("the change-name prompt", ["c"]),
    ("no unused name", ["F2"]),
    ("after no unused name", ["q"]),
    ("the forename prompt", ["f"]),
    ("forename X", ["x", "Return"]),
    ("the save-failure window", ["1"]),
    ("after the failure", ["q"]),
    ("the directory prompt", ["d"]),
    ("no such directory", list("nowhere") + ["Return"]),
    ("the prompt again", ["q"]),
    ("directory put back", ["Escape"]),
    ("next colours and port", ["c", "p"]),
    ("after Keep", ["k"]),
]
SAVED_FILES = ("SNAP00.ASC", "SNAP00.CMP", "SNAP00.COM", "SNAP00.ANS", "MENUTEST.DEF")
# Every one-digit name is taken, so the unused-name search from 5 comes round to 5.
TAKEN = [f"{digit}.CMP" for digit in range(10)]
SECONDS = 120


def replay(folder):
    """The native build's screens and files for the same keys."""
    os.mkdir(os.path.join(folder, "X.CMP"))
    for name in TAKEN:
        open(os.path.join(folder, name), "wb").close()
    session_keys.replay(folder, BACKGROUND, session_keys.keys_of(STEPS))


class MenuSessionInDosbox(unittest.TestCase):
    def test_session_matches_the_native_build(self):
        test_files = {"MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": BACKGROUND}
        # A directory where the forename X saves its CMP file makes the create fail.
        batch = ["SCRLOAD BG.BIN", "MD X.CMP", *[f"MARKER {name}" for name in TAKEN], "SCRDUMP BEFORE.BIN",
                 "MENUTEST", "SCRDUMP AFTER.BIN"]
        with tempfile.TemporaryDirectory() as scratch:
            native = os.path.join(scratch, "native")
            os.mkdir(native)
            replay(native)
            with dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
                run.wait_for_file("MENU.RDY")
                for number, (name, step_keys) in enumerate(STEPS):
                    if step_keys:
                        run.key(*step_keys)
                    run.key("F9")
                    run.wait_for_file(f"SHOT{number:02}.BIN")
                run.key("Escape")
                run.finish()

                for number, (name, _) in enumerate(STEPS):
                    with self.subTest(name):
                        with open(os.path.join(native, f"SHOT{number:02}.BIN"), "rb") as f:
                            dosbox.assert_screens_equal(f.read(), run.screen(f"SHOT{number:02}.BIN"))
                for name in SAVED_FILES:
                    with self.subTest(name):
                        with open(os.path.join(native, name), "rb") as f:
                            self.assertEqual(run.read(name), f.read())
                with self.subTest("the files equal the Linux tool's"):
                    for form in ("asc", "cmp", "com", "ans"):
                        self.assertEqual(run.read(f"SNAP00.{form.upper()}"), files.encode(scratch, BACKGROUND, form), form)
                with self.subTest("the text forms that the tool makes from the CMP file are the program's"):
                    for form in ("asc", "ans"):
                        self.assertEqual(files.encode_image(scratch, run.read("SNAP00.CMP"), form),
                                         run.read(f"SNAP00.{form.upper()}"), form)
                with self.subTest("the settings kept"):
                    kept = run.read("MENUTEST.DEF")
                    self.assertEqual(len(kept), 220)
                    self.assertEqual(kept[137:139], b"X\0")
                    self.assertEqual(kept[215], 1, "printer port LPT2")
                    self.assertEqual(kept[217], 1, "scheme index")
                    self.assertEqual(kept[2:6], bytes([0x07, 0x0E, 0x30, 0x3E]))
                with self.subTest("the screen after the session"):
                    dosbox.assert_screens_equal(run.screen("BEFORE.BIN"), run.screen("AFTER.BIN"))
                    dosbox.assert_screens_equal(BACKGROUND, run.screen("BEFORE.BIN"))
                with self.subTest("nothing saved where the create failed"):
                    self.assertTrue(os.path.isdir(run.path("X.CMP")))
                    self.assertEqual(run.read("5.CMP"), b"")
                # A figure for the session stack, not a test of it.
                print(f"session stack used: {run.read('STACK.TXT').decode().strip()} bytes")


if __name__ == "__main__":
    unittest.main(verbosity=2)
