"""A program's extended error (INT 21h 59h) survives a pop-up session on the real
kernel, also when the session's own DOS calls failed with another error."""

import unittest

from dosbox_harness import assert_screens_equal
from freedos_harness import freedos
from panoclip_on_freedos import HOTKEY, LOAD_LINES, MENU_TITLE, leave_menu, panoclip_files

WAITING_MARKER = "K"
FINISHED_MARKER = "E"
REPORT = "ERRORS.TXT"
FILE_NOT_FOUND = 0x0002
# find_first in a directory that is not there fails with "path not found" (3).
MISSING_DIRECTORY = "A:\\NOSUCH"
DIRECTORY_PROMPT = "Enter drive/directory"
NO_SUCH_DIRECTORY = "No such directory"


def readings(report):
    """The two 59h readings ERRKEEP wrote, each (AX, BX, CH)."""
    lines = report.decode("ascii").split("\r\n")
    if len(lines) != 3 or lines[2]:
        raise AssertionError(f"ERRKEEP wrote {report!r}")
    return [tuple(int(word, 16) for word in line.split()) for line in lines[:2]]


class ExtendedErrorTest(unittest.TestCase):

    def run_session(self, machine, session_keys):
        machine.wait_for_marker(WAITING_MARKER)
        before = machine.screen()
        machine.key(HOTKEY)
        machine.wait_for_text(MENU_TITLE)
        session_keys(machine)
        assert_screens_equal(before, leave_menu(machine))
        machine.key("x")
        machine.wait_for_marker(FINISHED_MARKER)
        machine.stop()
        return readings(machine.read(REPORT))

    def run_program(self, session_keys):
        with freedos(panoclip_files(),
                     [*LOAD_LINES, f"ERRKEEP {REPORT} {WAITING_MARKER}",
                      f"SETMARK {FINISHED_MARKER}"]) as machine:
            return self.run_session(machine, session_keys)

    def test_survives_a_session_that_only_shows_the_menu(self):
        before, after = self.run_program(lambda machine: None)
        self.assertEqual(before[0], FILE_NOT_FOUND)
        self.assertEqual(after, before)

    def test_survives_a_session_whose_own_dos_call_failed(self):
        def look_for_a_missing_directory(machine):
            machine.key("d")
            machine.wait_for_text(DIRECTORY_PROMPT)
            machine.type(f"{MISSING_DIRECTORY}\r")
            machine.wait_for_text(NO_SUCH_DIRECTORY)
            machine.key("spc")
            machine.wait_until(lambda: NO_SUCH_DIRECTORY not in machine.screen_text(),
                               "directory prompt back")
            machine.key("esc")
            machine.wait_until(lambda: DIRECTORY_PROMPT not in machine.screen_text(),
                               "main menu back")

        before, after = self.run_program(look_for_a_missing_directory)
        self.assertEqual(before[0], FILE_NOT_FOUND)
        self.assertEqual(after, before)


if __name__ == "__main__":
    unittest.main()
