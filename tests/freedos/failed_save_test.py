"""A save that fails on the real kernel, in each of the four forms: the output
directory was typed with D and kept with F2 unchecked, and does not exist. The
failure window shows and waits with the clock ticking, a key brings the menu back,
and after Esc the screen is the screen from before the hotkey, whatever the form had
built in the meantime."""

import unittest

from freedos_harness import TICKS_PER_SECOND, freedos, screen_rows
from panoclip_on_freedos import HOTKEY, LOAD_LINES, LOADED_MARKER, MENU_TITLE, leave_menu, panoclip_files

PROMPT = "A:\\>"
MISSING_DIRECTORY = "A:\\NOWHERE"
COULD_NOT_SAVE = "Could not save"
FORMS = {"4": "ANS", "1": "CMP", "2": "COM", "3": "ASC"}


class FailedSaveTest(unittest.TestCase):

    def test_the_screen_after_each_failed_form_is_the_screen_before(self):
        with freedos(panoclip_files(), LOAD_LINES) as machine:
            machine.wait_for_marker(LOADED_MARKER)
            before = machine.wait_for_text(PROMPT)
            machine.key(HOTKEY)
            machine.wait_for_text(MENU_TITLE)
            machine.key("d")
            machine.type(MISSING_DIRECTORY)
            machine.key("f2")
            machine.wait_for_text(f"Directory {MISSING_DIRECTORY}")
            self.assertEqual(leave_menu(machine), before)
            for key, form in FORMS.items():
                with self.subTest(form=form):
                    machine.key(HOTKEY)
                    machine.wait_for_text(MENU_TITLE)
                    machine.key(key)
                    machine.wait_for_text(COULD_NOT_SAVE)
                    machine.watch_ticks(TICKS_PER_SECOND, lambda screen: None)  # the clock goes on meanwhile
                    machine.key("x")
                    machine.wait_until(lambda: MENU_TITLE in machine.screen_text()
                                       and COULD_NOT_SAVE not in machine.screen_text(), "the menu after the failure")
                    after = leave_menu(machine)
                    self.assertEqual(after, before, "the screen after Esc:\n" + "\n".join(screen_rows(after)))


if __name__ == "__main__":
    unittest.main()
