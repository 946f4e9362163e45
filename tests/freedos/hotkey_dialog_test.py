"""The hotkey dialog on a real PC's BIOS, keyboard and interrupt controllers: the
session waits for the captured key with interrupts enabled, so the clock goes on
ticking while the dialog is open, a new key becomes the candidate, Return makes it
the hotkey, and afterwards the old hotkey is an ordinary key again. Whether the
session came from the idle interrupt (at the prompt) or from a tick (a program
waiting in the BIOS's keyboard service)."""

import re
import unittest

from freedos_harness import TICKS_PER_SECOND, freedos, screen_rows
from panoclip_on_freedos import (HOTKEY, LOAD_LINES, LOADED_MARKER, MENU_TITLE, WATCH_TICKS,
                                 assert_no_menu, exit_code_marker_lines, leave_menu, panoclip_files)

DIALOG_TITLE = "Press new hotkey combination"
NEW_HOTKEY = "f9"
NEW_HOTKEY_NAME = "F9"
# The menu's row of the hotkey, naming it.
MENU_HOTKEY_ROW = re.compile(r"Hotkeys\s+(\S+)\s")
PROMPT = "A:\\>"
WAITING_MARKER = "W"
DONE_MARKER = "D"


def row_after(screen, text):
    """The row below the first row that shows text."""
    rows = screen_rows(screen)
    for number, row in enumerate(rows[:-1]):
        if text in row:
            return rows[number + 1]
    raise AssertionError(f"{text!r} is not on the screen:\n" + "\n".join(rows))


def menu_hotkey(screen):
    for row in screen_rows(screen):
        found = MENU_HOTKEY_ROW.search(row)
        if found:
            return found.group(1)
    return None


class HotkeyDialogTest(unittest.TestCase):

    @staticmethod
    def wait_for_menu_naming(machine, name):
        """The menu, drawn far enough to show the hotkey's row (it is drawn row by
        row), naming the hotkey name."""
        machine.wait_for_text(MENU_TITLE)
        machine.wait_until(lambda: menu_hotkey(machine.screen()) == name, f"the menu naming {name}")

    def change_hotkey(self, machine):
        """From the menu: H, the clock ticking while the dialog waits, the new key
        shown as the candidate, Return, and the menu naming the new hotkey."""
        self.wait_for_menu_naming(machine, "F10")
        machine.key("h")
        machine.wait_for_text(DIALOG_TITLE)
        machine.watch_ticks(TICKS_PER_SECOND, lambda screen: None)  # the clock goes on while the dialog waits
        machine.key(NEW_HOTKEY)
        machine.wait_until(lambda: NEW_HOTKEY_NAME in row_after(machine.screen(), DIALOG_TITLE),
                           "the new key as the candidate")
        machine.key("ret")

        def menu_with_the_new_name():
            screen = machine.screen()
            named = menu_hotkey(screen) == NEW_HOTKEY_NAME
            return screen if named and DIALOG_TITLE not in "\n".join(screen_rows(screen)) else None
        machine.wait_until(menu_with_the_new_name, "the menu naming the new hotkey, without the dialog")
        leave_menu(machine)

    def pop_up_with_the_new_hotkey(self, machine):
        machine.key(NEW_HOTKEY)
        self.wait_for_menu_naming(machine, NEW_HOTKEY_NAME)
        leave_menu(machine)

    def test_at_the_prompt(self):
        with freedos(panoclip_files(), LOAD_LINES) as machine:
            machine.wait_for_marker(LOADED_MARKER)
            machine.wait_for_text(PROMPT)
            machine.key(HOTKEY)
            self.change_hotkey(machine)
            machine.key(HOTKEY)
            machine.watch_ticks(WATCH_TICKS, assert_no_menu)
            self.pop_up_with_the_new_hotkey(machine)
            machine.type("SETMARK A\r")
            machine.wait_for_marker("A")

    def test_over_a_program_waiting_for_a_key(self):
        with freedos(panoclip_files(),
                     [*LOAD_LINES, *exit_code_marker_lines(f"KEYWAIT {WAITING_MARKER} {DONE_MARKER}", 2)]) as machine:
            machine.wait_for_marker(WAITING_MARKER)
            machine.key(HOTKEY)
            self.change_hotkey(machine)
            self.pop_up_with_the_new_hotkey(machine)
            self.assertEqual(machine.marker(), WAITING_MARKER, "the program read a key of the session")
            # The old hotkey is now the program's key: it ends the wait.
            machine.key(HOTKEY)
            machine.wait_until(lambda: machine.marker() == "0", "the program's exit code 0 after the old hotkey")
            assert_no_menu(machine.screen())


if __name__ == "__main__":
    unittest.main()
