"""A session on a machine with one floppy drive, which DOS calls both A: and B:: when
a session's own DOS call turns to the other letter, the kernel's request for the
other diskette is asked in PANOCLIP's window rather than written by the kernel onto
the screen under the pop-up, and the screen comes back as it was. The output
directory B:\\, the help pages (in PANOCLIP.COM on A:) and the save to B: turn from
one letter to the other; the saved file shows the screen as it was."""

import tempfile
import unittest

import panoclip_files as files
from freedos_harness import freedos, screen_rows, screen_shows
from panoclip_on_freedos import (HOTKEY, LOAD_LINES, MENU_TITLE, answer_diskette_requests, leave_menu,
                                 panoclip_files)

WAITING_MARKER = "W"
DONE_MARKER = "D"
DIRECTORY = "B:\\"
PAGE_A = "HELP topics:"
SAVED_AS = "saved as:"


class DisketteRequestTest(unittest.TestCase):

    def test_the_request_for_the_other_diskette_is_asked_in_a_window(self):
        asked = []
        with freedos(panoclip_files(), [*LOAD_LINES, f"KEYWAIT {WAITING_MARKER} {DONE_MARKER}"]) as machine:
            machine.wait_for_marker(WAITING_MARKER)
            before = machine.screen()
            machine.key(HOTKEY)
            machine.wait_for_text(MENU_TITLE)
            machine.key("d")
            machine.type(DIRECTORY)
            machine.key("ret")
            answer_diskette_requests(machine, asked, lambda screen: screen_shows(screen, f"Directory {DIRECTORY}"),
                                 "the menu with the directory")
            machine.key("f1")
            answer_diskette_requests(machine, asked, lambda screen: screen_shows(screen, PAGE_A), "the help page")
            machine.key("esc")
            machine.wait_until(lambda: not screen_shows(machine.screen(), PAGE_A), "the menu after help")
            machine.key("1")
            answer_diskette_requests(machine, asked, lambda screen: screen_shows(screen, SAVED_AS), "the saved-as window")
            machine.wait_until(lambda: not screen_shows(machine.screen(), SAVED_AS), "the menu after the save")
            self.assertIn("B", asked, "no request for B:")
            self.assertIn("A", asked, "no request for A:")
            after = leave_menu(machine)
            self.assertEqual(screen_rows(after), screen_rows(before), "the screen after the session")
            self.assertEqual(after, before)
            machine.key("x")
            machine.wait_for_marker(DONE_MARKER)
            machine.stop()
            saved = machine.read("SNAP00.CMP")
        with tempfile.TemporaryDirectory(prefix="panoclip-diskette-") as folder:
            self.assertEqual(files.decode(folder, saved, "snap00.cmp"), before)


if __name__ == "__main__":
    unittest.main(verbosity=2)
