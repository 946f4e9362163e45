"""The pop-up on the real kernel waits while DOS may not be used: inside a DOS call
that does not idle, and during a critical error; it comes once DOS is free again."""

import os
import socket
import tempfile
import unittest

from freedos_harness import freedos, screen_shows
from panoclip_on_freedos import (HOTKEY, LOAD_LINES, LOADED_MARKER, MENU_TITLE, WATCH_TICKS,
                                 assert_no_menu, leave_menu, panoclip_files)

INSIDE_CALL_MARKER = "I"
CALL_RETURNED_MARKER = "R"
PROMPT_MARKER = "Z"
PROMPT = "A:\\>"
CRITICAL_ERROR_PROMPT = "(A)bort, (I)gnore, (R)etry, (F)ail?"


class PopupWaitsForDosTest(unittest.TestCase):

    def assert_prompt_works(self, machine):
        machine.type(f"SETMARK {PROMPT_MARKER}\r")
        machine.wait_for_marker(PROMPT_MARKER)

    def test_waits_inside_a_dos_call_and_comes_once_it_returned(self):
        with tempfile.TemporaryDirectory(prefix="panoclip-com1-") as folder:
            self.run_inside_a_dos_call(os.path.join(folder, "com1.sock"))

    def run_inside_a_dos_call(self, serial_path):
        # COM1 is a socket that sends nothing until the test writes to it.
        with freedos(panoclip_files(),
                     [*LOAD_LINES, f"AUXREAD {INSIDE_CALL_MARKER} {CALL_RETURNED_MARKER}"],
                     ["-serial", f"unix:{serial_path},server,nowait"]) as machine:
            machine.wait_for_marker(INSIDE_CALL_MARKER)
            machine.key(HOTKEY)
            machine.watch_ticks(WATCH_TICKS, assert_no_menu)
            self.assertEqual(machine.marker(), INSIDE_CALL_MARKER, "the read came back by itself")
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as com1:
                com1.connect(serial_path)
                com1.sendall(b"x")
                machine.wait_for_marker(CALL_RETURNED_MARKER)
                machine.wait_for_text(MENU_TITLE)
            screen = leave_menu(machine)
            self.assertTrue(screen_shows(screen, PROMPT), "the prompt is not back")
            self.assert_prompt_works(machine)

    def test_waits_during_a_critical_error_and_comes_at_the_prompt_after_it(self):
        with freedos(panoclip_files(), LOAD_LINES,
                     ["-drive", "if=floppy,index=1"]) as machine:
            machine.wait_for_marker(LOADED_MARKER)
            machine.wait_for_text(PROMPT)
            machine.type("DIR B:\r")
            machine.wait_for_text(CRITICAL_ERROR_PROMPT)
            machine.key(HOTKEY)

            def still_asking_without_menu(screen):
                assert_no_menu(screen)
                self.assertTrue(screen_shows(screen, CRITICAL_ERROR_PROMPT),
                                "the critical-error prompt went away")

            machine.watch_ticks(WATCH_TICKS, still_asking_without_menu)
            machine.key("f")
            machine.wait_for_text(MENU_TITLE)
            screen = leave_menu(machine)
            self.assertTrue(screen_shows(screen, "File not found"), "DIR did not end after Fail")
            self.assert_prompt_works(machine)


if __name__ == "__main__":
    unittest.main()
