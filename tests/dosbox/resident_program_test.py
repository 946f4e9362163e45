#!/usr/bin/env python3
"""PANOCLIP.COM resident in DOSBox, driven by real keystrokes. KEYSTEP.COM stands for
the user's program: it waits for keys over a known screen with its own cursor and, for
every key it takes, writes the key, its cursor and its screen to a file.

The first run installs (the banner), refuses a second copy, pops up over the program,
saves in every form, changes the hotkey to Alt+F10, keeps the settings and uninstalls;
the second, fresh run loads the kept settings and meets a resident program loaded
later (PAGECOPY.COM, on INT 09h) that traps the uninstall.

A key that changes what the pop-up is doing is sent only once the window shows that
the step before is done: a key that comes early goes to the program, or into the BIOS
buffer that the hotkey dialog empties."""
import functools
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import memory_chain
import panoclip_files as files
from window_pictures import Window

# Simple enough for an ANSI file, with text at every edge of the page.
BACKGROUND = dosbox.screen_from_text(
    [b"C:\\> the program's own screen" + b" " * 50 + b"#", b"",
     b"  \xc9\xcd\xcd\xcd\xbb  It waits for keys",
     b"  \xba A \xba  under its own cursor.", b"  \xc8\xcd\xcd\xcd\xbc", *[b""] * 19, b"#" + b" " * 78 + b"#"], attr=0x1E)
FORMS = ("cmp", "com", "asc", "ans")
# KEYSTEP's cursor: lines 1 to 5 at row 20, column 70.
PROGRAM_CURSOR = (0x0105, (20 << 8) | 70)
CURSOR_CELL = divmod(PROGRAM_CURSOR[1], 256)
KEY_FILE_HEADER = 6
F10, ALT_F10 = 0x4400, 0x7100

BANNER_COLUMN = 16
MENU_ROW, MENU_COLUMN = 5, 10
TRAPPED_WIDTH = 31
TRAPPED_ROWS = ["\u2554" + "\u2550" * 29 + "\u2557",
                *(f"\u2551 {text:<28}\u2551" for text in
                  ("PANOCLIP is trapped beneath", "another or other TSRs", "You must remove those first")),
                "\u255a" + "\u2550" * 14 + " Press any key \u255d"]
DEF_BYTES = 220
ACTIVE_HOTKEY, SHOWN_HOTKEY = slice(211, 213), slice(213, 215)
ALT_F10_PAIR = bytes((0x44, 0x08))
SECONDS = 100


def box_rows(title, hotkey_name):
    """The install banner or the already-resident box as DOS function 09h leaves it on
    a cleared screen: each line after two TABs, at column 16."""
    lines = ["\u2554" + "\u2550" * 32 + "\u2557", f"\u2551 {title:<31}\u2551",
             f"\u2551 press:   {hotkey_name}    to call.\u2551", "\u255a" + "\u2550" * 32 + "\u255d"]
    return [" " * BANNER_COLUMN + line for line in lines]


def banner(hotkey_name):
    return dosbox.screen_from_text(box_rows("PANOCLIP", hotkey_name))


def already_resident_box(hotkey_name):
    return dosbox.screen_from_text(box_rows("PANOCLIP already resident !!", hotkey_name))


def guest_helper(name):
    return os.path.join(os.environ[dosbox.GUEST_DIR_VARIABLE], name)


class KeyFile:
    """What KEYSTEP wrote after a key: the key, its cursor (shape, position) and its screen."""

    def __init__(self, data):
        self.key = int.from_bytes(data[0:2], "little")
        self.cursor = (int.from_bytes(data[2:4], "little"), int.from_bytes(data[4:6], "little"))
        self.screen = data[KEY_FILE_HEADER:]


def off_cursor(row, column):
    return (row, column) != CURSOR_CELL



def in_trapped_box(row, column):
    return MENU_ROW <= row < MENU_ROW + len(TRAPPED_ROWS) and MENU_COLUMN <= column < MENU_COLUMN + TRAPPED_WIDTH


def panoclip():
    return os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "PANOCLIP.COM")


@functools.cache
def first_run():
    """The files of the first run, by upper-case name."""
    test_files = {"PANOCLIP.COM": panoclip(), "BG.BIN": BACKGROUND,
                  "KEYSTEP.COM": guest_helper("KEYSTEP.COM"), "MEMFREE.COM": guest_helper("MEMFREE.COM")}
    batch = ["MEMFREE MEM0.TXT", "MCBLIST CHAIN0.TXT", "PANOCLIP /I", "SCRDUMP BANNER.BIN",
             "MEMFREE MEM1.TXT", "MCBLIST CHAIN1.TXT",
             "SCRLOAD BG.BIN", "KEYSTEP A 3",
             "CLS", "RUNCODE SECOND.TXT PANOCLIP.COM /I", "SCRDUMP SECOND.BIN", "MEMFREE MEM2.TXT",
             "SCRLOAD BG.BIN", "KEYSTEP B 2",
             "MEMFREE MEM3.TXT", "MCBLIST CHAIN3.TXT", "CLS", "PANOCLIP /I", "SCRDUMP AGAIN.BIN"]
    with tempfile.TemporaryDirectory() as scratch, dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
        window = Window(run, scratch)
        run.wait_for_file("A0.KEY")
        program = window.picture()
        # Saves in every form; each file appears before the next key.
        window.key_and_wait(program, "F10", where=off_cursor)
        for key, form in zip("1234", FORMS):
            run.key(key)
            run.wait_for_file(f"SNAP00.{form.upper()}")
        run.key("Escape", "x")
        run.wait_for_file("A1.KEY")
        # The hotkey dialog: Alt+F10 becomes the hotkey, and F10 a key for the program.
        menu = window.key_and_wait(program, "F10", where=off_cursor)
        dialog = window.key_and_wait(menu, "h", where=off_cursor)
        candidate = window.key_and_wait(dialog, "alt+F10", where=off_cursor)
        window.key_and_wait(candidate, "Return", where=off_cursor)
        run.key("Escape", "F10")
        run.wait_for_file("A2.KEY")
        window.key_and_wait(program, "alt+F10", where=off_cursor)
        run.key("Escape", "y")
        run.wait_for_file("A3.KEY")
        # After the second load: Keep, then uninstall; the hotkey then reaches the program.
        run.wait_for_file("B0.KEY")
        window.key_and_wait(program, "alt+F10", where=off_cursor)
        run.key("k")
        run.wait_for_file("PANOCLIP.DEF")
        run.key("Escape", "z")
        run.wait_for_file("B1.KEY")
        window.key_and_wait(program, "alt+F10", where=off_cursor)
        run.key("u")
        window.wait_until_same(program, off_cursor, "the program's screen after U")
        run.key("alt+F10")
        run.finish()
        return {name.upper(): run.read(name) for name in run.names()}


class ResidentProgramTestCase(unittest.TestCase):
    results = None

    def result(self, name):
        self.assertIn(name, self.results, f"the guest wrote no {name}")
        return self.results[name]

    def assertProgramGoesOn(self, name, key):
        """The program took key after a session, over its own screen and cursor."""
        state = KeyFile(self.result(name))
        self.assertEqual(state.key, key, f"the key {name} holds")
        self.assertEqual(state.cursor, PROGRAM_CURSOR)
        dosbox.assert_screens_equal(BACKGROUND, state.screen)


class InstallSessionsAndUninstall(ResidentProgramTestCase):
    """The first run: install, a second load, sessions over the program, the hotkey
    dialog, Keep, uninstall and a new install."""

    @classmethod
    def setUpClass(cls):
        cls.results = first_run()

    def memory(self, name):
        return int(self.result(name).decode("ascii").strip())

    def chain(self, name):
        return memory_chain.parse(self.result(name))

    def test_install_prints_the_banner(self):
        dosbox.assert_screens_equal(banner("    F10   "), self.result("BANNER.BIN"))

    def test_second_load_shows_the_resident_copys_hotkey_and_installs_nothing(self):
        # The resident copy's hotkey was changed to Alt+F10 and not yet kept in a file.
        dosbox.assert_screens_equal(already_resident_box(" Alt+F10  "), self.result("SECOND.BIN"))
        self.assertEqual(self.result("SECOND.TXT").decode().split(), ["1", "0"], "exit code 1, normal end")
        self.assertEqual(self.memory("MEM2.TXT"), self.memory("MEM1.TXT"), "no memory kept by the second load")

    def test_resident_in_upper_memory_without_conventional_memory(self):
        self.assertEqual(self.memory("MEM1.TXT"), self.memory("MEM0.TXT"), "conventional memory kept")
        block = memory_chain.program_block(self.chain("CHAIN1.TXT"), "PANOCLIP")
        self.assertGreaterEqual(block.segment, memory_chain.CONVENTIONAL_END)
        self.assertLessEqual(block.paragraphs * memory_chain.PARAGRAPH, memory_chain.RESIDENT_BUDGET)

    def test_saved_files_equal_the_linux_tools(self):
        with tempfile.TemporaryDirectory() as scratch:
            for form in FORMS:
                with self.subTest(form):
                    self.assertEqual(self.result(f"SNAP00.{form.upper()}"), files.encode(scratch, BACKGROUND, form))

    def test_program_waits_over_its_screen_and_cursor(self):
        first = KeyFile(self.result("A0.KEY"))
        self.assertEqual(first.cursor, PROGRAM_CURSOR)
        dosbox.assert_screens_equal(BACKGROUND, first.screen)

    def test_program_goes_on_after_each_session(self):
        for name, key in (("A1.KEY", 0x2D78), ("A3.KEY", 0x1579), ("B1.KEY", 0x2C7A)):
            with self.subTest(name):
                self.assertProgramGoesOn(name, key)

    def test_old_hotkey_passes_through_after_the_change(self):
        self.assertEqual(KeyFile(self.result("A2.KEY")).key, F10)

    def test_keep_writes_the_new_hotkey(self):
        kept = self.result("PANOCLIP.DEF")
        self.assertEqual(len(kept), DEF_BYTES)
        self.assertEqual(kept[ACTIVE_HOTKEY], ALT_F10_PAIR)
        self.assertEqual(kept[SHOWN_HOTKEY], ALT_F10_PAIR)

    def test_uninstall_gives_back_the_hotkey_and_the_memory(self):
        self.assertEqual(KeyFile(self.result("B2.KEY")).key, ALT_F10, "the hotkey reached the program")
        self.assertEqual(self.memory("MEM3.TXT"), self.memory("MEM0.TXT"), "all memory given back")
        self.assertEqual(memory_chain.merged(self.chain("CHAIN3.TXT")), memory_chain.merged(self.chain("CHAIN0.TXT")),
                         "upper memory given back")

    def test_load_after_uninstall_installs_again(self):
        # The settings kept before the uninstall name the hotkey.
        dosbox.assert_screens_equal(banner(" Alt+F10  "), self.result("AGAIN.BIN"))


class KeptSettingsAndTrappedUninstall(ResidentProgramTestCase):
    """The second run, in a fresh DOSBox with the first run's PANOCLIP.DEF: the kept
    hotkey holds, and PAGECOPY, resident after PANOCLIP on INT 09h, traps the uninstall.
    The F9 that answers the trapped box has PAGECOPY copy the box to page 1."""

    @classmethod
    def setUpClass(cls):
        kept = first_run().get("PANOCLIP.DEF")
        if kept is None:
            raise unittest.SkipTest("the first run kept no settings")
        test_files = {"PANOCLIP.COM": panoclip(), "PANOCLIP.DEF": kept, "BG.BIN": BACKGROUND,
                      "KEYSTEP.COM": guest_helper("KEYSTEP.COM"), "PAGECOPY.COM": guest_helper("PAGECOPY.COM")}
        batch = ["PANOCLIP /I", "SCRDUMP BANNER.BIN", "PAGECOPY", "SCRLOAD BG.BIN", "KEYSTEP C 3",
                 "SCRDUMP BOX.BIN 1"]
        with tempfile.TemporaryDirectory() as scratch, dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
            window = Window(run, scratch)
            run.wait_for_file("C0.KEY")
            program = window.picture()
            run.key("F10")
            run.wait_for_file("C1.KEY")
            window.key_and_wait(program, "alt+F10", where=off_cursor)
            run.key("1")
            run.wait_for_file("SNAP00.CMP")
            # U once the menu is back after the saved-as window; F9 once the box stands
            # alone over the program's screen.
            run.key("u")
            window.wait(lambda now: now.differs(program, in_trapped_box)
                        and not now.differs(program, lambda r, c: off_cursor(r, c) and not in_trapped_box(r, c)),
                        "the trapped box")
            run.key("F9", "x")
            run.wait_for_file("C2.KEY")
            window.key_and_wait(program, "alt+F10", where=off_cursor)
            run.key("2")
            run.wait_for_file("SNAP00.COM")
            run.key("Escape", "y")
            run.finish()
            cls.results = {name.upper(): run.read(name) for name in run.names()}

    def test_kept_hotkey_named_in_the_banner(self):
        dosbox.assert_screens_equal(banner(" Alt+F10  "), self.result("BANNER.BIN"))

    def test_kept_hotkey_calls_and_f10_passes_through(self):
        self.assertEqual(KeyFile(self.result("C1.KEY")).key, F10)
        with tempfile.TemporaryDirectory() as scratch:
            self.assertEqual(self.result("SNAP00.CMP"), files.encode(scratch, BACKGROUND, "cmp"))

    def test_trapped_box(self):
        box = self.result("BOX.BIN")
        for number, text in enumerate(TRAPPED_ROWS):
            with self.subTest(row=number):
                self.assertEqual(dosbox.text_at(box, MENU_ROW + number, MENU_COLUMN, len(text)), text)
        beside = [(MENU_ROW + row, MENU_COLUMN + TRAPPED_WIDTH) for row in range(len(TRAPPED_ROWS))]
        self.assertEqual([dosbox.cells(box, *cell) for cell in beside],
                         [dosbox.cells(BACKGROUND, *cell) for cell in beside], "the menu is gone beside the box")

    def test_session_ends_after_the_box_and_panoclip_still_works(self):
        self.assertProgramGoesOn("C2.KEY", 0x2D78)
        self.assertProgramGoesOn("C3.KEY", 0x1579)
        with tempfile.TemporaryDirectory() as scratch:
            self.assertEqual(self.result("SNAP00.COM"), files.encode(scratch, BACKGROUND, "com"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
