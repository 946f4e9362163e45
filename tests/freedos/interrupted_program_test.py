"""The program a session interrupts goes on as if nothing had happened, on the real
kernel and a real PC's BIOS, keyboard controller and interrupt controller: a
Ctrl-Break pressed in the session is not seen by DOS or the program, a program that
enables interrupts keeps them enabled across BIOS disk calls, no session opens inside
another device's interrupt handler, and no key is lost when the controller holds
several codes by the time the keyboard interrupt comes."""

import unittest

from freedos_harness import freedos, screen_shows
from panoclip_on_freedos import (HOTKEY, LOAD_LINES, LOADED_MARKER, MENU_TITLE, WATCH_TICKS,
                                 assert_no_menu, exit_code_marker_lines, leave_menu,
                                 panoclip_files)

WAITING_MARKER = "W"
DONE_MARKER = "D"
INSIDE_MARKER = "H"
HOLDING_MARKER = "C"
AFTER_MARKER = "A"
EXIT_CODES = "0123456789"
BREAK_QUESTION = "Terminate batch"
CTRL_BREAK = "ctrl-pause"
# How long a key typed by a macro is held, in milliseconds.
QUICK_KEY_MS = 5


class InterruptedProgramTest(unittest.TestCase):

    def wait_for_exit_code(self, machine):
        """The exit code the batch made the marker, or the question FreeCOM asks when
        a Ctrl-Break ended the program."""
        def ended():
            marker = machine.marker()
            if marker in EXIT_CODES:
                return marker
            return "break" if screen_shows(machine.screen(), BREAK_QUESTION) else None
        return machine.wait_until(ended, "the program's exit code")

    def test_ctrl_break_in_a_session_is_not_seen_by_dos_or_the_program(self):
        for session_keys in (["esc"], ["f", CTRL_BREAK, "esc", "esc"]):
            with self.subTest(after_f10=session_keys), freedos(
                    panoclip_files(),
                    ["BREAK ON", *LOAD_LINES,
                     *exit_code_marker_lines(f"KEYWAIT {WAITING_MARKER} {DONE_MARKER}", 2)]) as machine:
                machine.wait_for_marker(WAITING_MARKER)
                machine.key(HOTKEY)
                machine.wait_for_text(MENU_TITLE)
                # Ctrl-Break in the menu, then (second case) in the forename prompt too.
                machine.key(CTRL_BREAK, *session_keys[:-1])
                leave_menu(machine)
                machine.key("x")
                self.assertEqual(self.wait_for_exit_code(machine), "0",
                                 f"the program did not go on:\n{machine.screen_text()}")

    def test_interrupts_stay_enabled_across_bios_disk_calls(self):
        with freedos(panoclip_files(), [*LOAD_LINES, *exit_code_marker_lines("DISKFLAG", 4)]) as machine:
            self.assertEqual(self.wait_for_exit_code(machine), "0",
                             "2: interrupts disabled after INT 13h, 3: a wrong carry, 4: no tick")

    def test_a_key_typed_while_interrupts_were_off_reaches_the_program(self):
        # The key's make and break codes both wait in the controller until KEYHOLD
        # enables interrupts again.
        with freedos(panoclip_files(), [*LOAD_LINES, *exit_code_marker_lines(f"KEYHOLD {HOLDING_MARKER}", 2)]) as machine:
            machine.wait_for_marker(HOLDING_MARKER)
            machine.key("x")
            self.assertEqual(self.wait_for_exit_code(machine), "0", "2: the key was lost")

    def test_a_key_typed_right_after_the_hotkey_is_not_the_programs(self):
        # Both keys within a few milliseconds, as a keyboard macro types them: the
        # program waits in the BIOS and would read the second before the session
        # begins at the next tick.
        with freedos(panoclip_files(),
                     [*LOAD_LINES, *exit_code_marker_lines(f"KEYWAIT {WAITING_MARKER} {DONE_MARKER}", 2)]) as machine:
            machine.wait_for_marker(WAITING_MARKER)
            machine.command(f"sendkey {HOTKEY} {QUICK_KEY_MS}")
            machine.command(f"sendkey esc {QUICK_KEY_MS}")

            def program_still_waiting(screen):
                self.assertEqual(machine.marker(), WAITING_MARKER, "the program read the key typed after the hotkey")

            machine.watch_ticks(WATCH_TICKS, program_still_waiting)
            if MENU_TITLE in machine.screen_text():
                leave_menu(machine)
            machine.key("x")
            self.assertEqual(self.wait_for_exit_code(machine), "0")

    def test_no_session_inside_a_device_handler_but_one_after_it(self):
        with freedos(panoclip_files(),
                     [*LOAD_LINES, *exit_code_marker_lines(f"DEVSLOW {INSIDE_MARKER} {AFTER_MARKER}", 4)],
                     ["-serial", "null"]) as machine:
            machine.wait_for_marker(INSIDE_MARKER)
            machine.key(HOTKEY)

            def no_menu_while_inside(screen):
                if machine.marker() == INSIDE_MARKER:
                    assert_no_menu(screen)

            machine.watch_ticks(WATCH_TICKS, no_menu_while_inside)
            self.assertEqual(machine.marker(), INSIDE_MARKER, "the handler ended before the host's key")
            machine.key("x")  # the handler's signal to end
            machine.wait_for_text(MENU_TITLE)
            leave_menu(machine)
            self.assertEqual(self.wait_for_exit_code(machine), "0",
                             "2: the handler's level was ended for it, 3: no interrupt came, 4: no key came")


if __name__ == "__main__":
    unittest.main()
