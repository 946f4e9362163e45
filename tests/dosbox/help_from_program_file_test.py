#!/usr/bin/env python3
"""Help pages read from the program file in DOSBox, driven by real keystrokes.
PANOCLIP.COM lies in C:\\TOOLS and is loaded as \\TOOLS\\PANOCLIP /I from C:\\WORK;
the sessions then run from C:\\, which holds no PANOCLIP.COM. KEYSTEP.COM stands for
the user's program, and PAGECOPY.COM copies the screen to page 1 at each F9 (which the
help viewer ignores) for SCRDUMP after the session.

The help pages A and N must be the screens that the native build draws over the same
screen. Then the program file is deleted, and later replaced by another program that
stores the same pages at other places (MENUTEST.COM): each time the help window says
that the pages could not be read, Esc goes back to the main menu, and a save still
gives the Linux tool's file."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files
import session_keys
from window_pictures import Window

BACKGROUND = files.pattern_screen(5, attributes=(0x1E,))
# KEYSTEP's cursor blinks at row 20, column 70; the pop-up's windows never reach it.
CURSOR_CELL = (20, 70)
HELP_ROWS = range(2, 21)
UNREADABLE = ["The help pages could not be read from the", "program file."]
SECONDS = 150

# The user's program at each session, the keys after F10 and the session's own name.
SESSIONS = [
    ("A", ["F1"], "PAGEA.BIN"),
    ("B", ["F1", "End"], "PAGEN.BIN"),
    ("C", ["F1"], "GONE.BIN"),
    ("D", ["F1"], "OTHER.BIN"),
]
# A save after the unreadable help window: the form, its key and where the batch puts it.
SAVES = {"C": ("cmp", "1", "GONE.CMP"), "D": ("com", "2", "OTHER.COM")}


def guest_helper(name):
    return os.path.join(os.environ[dosbox.GUEST_DIR_VARIABLE], name)


def keystep(letter, shot):
    """The batch lines of one session over the user's program, and its screen after."""
    return ["SCRLOAD BG.BIN", f"KEYSTEP {letter} 1", f"SCRDUMP {shot} 1"]


def native_pages(scratch):
    """Pages A and N as the native build draws them over the background."""
    native = os.path.join(scratch, "native")
    os.mkdir(native)
    session_keys.replay(native, BACKGROUND, ["F1", "F9", "End", "F9", "Escape", "Escape"])
    shots = []
    for number in range(2):
        with open(os.path.join(native, f"SHOT{number:02}.BIN"), "rb") as f:
            shots.append(f.read())
    return shots


def off_cursor(row, column):
    return (row, column) != CURSOR_CELL


def help_window_text(screen):
    return [dosbox.text_at(screen, row, 13, 53) for row in HELP_ROWS]


class HelpFromTheProgramFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        test_files = {"PANOCLIP.COM": os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "PANOCLIP.COM"),
                      "MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": BACKGROUND,
                      "KEYSTEP.COM": guest_helper("KEYSTEP.COM"), "PAGECOPY.COM": guest_helper("PAGECOPY.COM")}
        batch = ["MD TOOLS", "MD WORK", "COPY PANOCLIP.COM TOOLS > NUL", "DEL PANOCLIP.COM",
                 "CD WORK", "\\TOOLS\\PANOCLIP /I", "CD \\", "PAGECOPY",
                 *keystep("A", "PAGEA.BIN"), *keystep("B", "PAGEN.BIN"),
                 "DEL TOOLS\\PANOCLIP.COM", *keystep("C", "GONE.BIN"), "COPY TOOLS\\SNAP00.CMP GONE.CMP > NUL",
                 "COPY MENUTEST.COM TOOLS\\PANOCLIP.COM > NUL", *keystep("D", "OTHER.BIN"),
                 "COPY TOOLS\\SNAP00.COM OTHER.COM > NUL"]
        with tempfile.TemporaryDirectory() as scratch:
            cls.native = native_pages(scratch)
            with dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
                window = Window(run, scratch)
                for letter, keys, _ in SESSIONS:
                    run.wait_for_file(f"{letter}0.KEY")
                    program = window.picture()
                    menu = window.key_and_wait(program, "F10", where=off_cursor)
                    shown = menu
                    for key in keys:
                        shown = window.key_and_wait(shown, key, where=off_cursor)
                    run.key("F9", "Escape")
                    window.wait(lambda now: not now.differs(menu, off_cursor), "the main menu after Esc")
                    if letter in SAVES:
                        run.key(SAVES[letter][1])
                    run.key("Escape", "x")
                    run.wait_for_file(f"{letter}1.KEY")
                run.finish()
                cls.results = {name.upper(): run.read(name) for name in run.names()
                               if not os.path.isdir(run.path(name))}
                cls.tool = {name: files.encode(scratch, BACKGROUND, form) for form, _, name in SAVES.values()}

    def result(self, name):
        self.assertIn(name, self.results, f"the guest wrote no {name}")
        return self.results[name]

    def test_pages_read_from_the_program_file_loaded_from_another_directory(self):
        for number, name in enumerate(("PAGEA.BIN", "PAGEN.BIN")):
            with self.subTest(name):
                dosbox.assert_screens_equal(self.native[number], self.result(name))
        self.assertEqual(dosbox.text_at(self.result("PAGEA.BIN"), 4, 15, 19), "       HELP topics:")
        self.assertEqual(dosbox.text_at(self.result("PAGEN.BIN"), 3, 15, 7), "CREDITS")

    def test_no_program_file_or_another_file_shows_the_message(self):
        page_a = self.result("PAGEA.BIN")
        for name in ("GONE.BIN", "OTHER.BIN"):
            with self.subTest(name):
                screen = self.result(name)
                self.assertEqual(dosbox.text_at(screen, 4, 15, len(UNREADABLE[0])), UNREADABLE[0])
                self.assertEqual(dosbox.text_at(screen, 5, 15, len(UNREADABLE[1])), UNREADABLE[1])
                # The window's frame and texts are those of page A, and nothing else changed.
                shown, expected = help_window_text(screen), help_window_text(page_a)
                for row in (0, len(HELP_ROWS) - 1):
                    self.assertEqual(shown[row], expected[row])
                outside = [(row, column) for row in range(dosbox.ROWS) for column in range(dosbox.COLUMNS)
                           if row not in HELP_ROWS or not 13 <= column < 66]
                self.assertEqual([dosbox.cells(screen, *cell) for cell in outside],
                                 [dosbox.cells(page_a, *cell) for cell in outside])

    def test_a_save_after_the_message_equals_the_linux_tools(self):
        for name, expected in self.tool.items():
            with self.subTest(name):
                self.assertEqual(self.result(name), expected)

    def test_the_program_goes_on_after_each_session(self):
        for letter, _, _ in SESSIONS:
            with self.subTest(letter):
                data = self.result(f"{letter}1.KEY")
                self.assertEqual(int.from_bytes(data[0:2], "little"), 0x2D78, "the x after the session")
                dosbox.assert_screens_equal(BACKGROUND, data[6:])


if __name__ == "__main__":
    unittest.main(verbosity=2)
