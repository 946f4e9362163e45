"""PANOCLIP over other keyboard and mouse handlers, on a real PC's keyboard
controller: whatever handler lies beneath it, a keyboard handler that keeps a key
for itself, one that keeps every key, one that peeks and passes on, or a PS/2 mouse
driver that shares the controller, the machine with PANOCLIP resident delivers
every key that the same machine without it delivers, and the hotkey still pops it
up where the key reaches the BIOS. Each chain runs once without PANOCLIP, as the
control."""

import unittest

from freedos_harness import freedos, key_names
from panoclip_on_freedos import HOTKEY, LOAD_LINES, LOADED_MARKER, MENU_TITLE, leave_menu, panoclip_files

KEPT_PRESSES_ADDRESS = 0x4F1    # 0040:00F1, counted up by KEYKEEP
MOUSE_BYTES_ADDRESS = 0x4F2     # 0040:00F2, counted up by MOUSEDRV
MOUSE_STEP = "mouse_move 4 -3"
BEFORE_MARKER = "B"
AFTER_MARKER = "A"
KEPT_KEY = "f11"


class KeyboardChainTest(unittest.TestCase):

    def boot(self, beneath, with_panoclip):
        load = LOAD_LINES if with_panoclip else (f"SETMARK {LOADED_MARKER}",)
        return freedos(panoclip_files() if with_panoclip else {}, [beneath, *load])

    def kept_presses(self, machine):
        return machine.memory(KEPT_PRESSES_ADDRESS, 1)[0]

    def mouse_bytes(self, machine):
        return int.from_bytes(machine.memory(MOUSE_BYTES_ADDRESS, 2), "little")

    def type_at_prompt(self, machine, marker, mouse):
        """Types a command that makes marker the marker, the mouse moved before every
        key when mouse is set, and waits for it: a lost key makes another command."""
        for name in key_names(f"SETMARK {marker}\r"):
            if mouse:
                machine.command(MOUSE_STEP)
            machine.key(name)
        machine.wait_for_marker(marker)

    def pop_up_and_leave(self, machine, mouse):
        if mouse:
            machine.command(MOUSE_STEP)
        machine.key(HOTKEY)
        machine.wait_for_text(MENU_TITLE)
        if mouse:
            machine.command(MOUSE_STEP)
        leave_menu(machine)

    def test_keys_reach_the_prompt_over_a_handler_beneath(self):
        # (the handler loaded first, keys it keeps before typing, the mouse moving)
        chains = [("KEYKEEP F", 1, False), ("KEYKEEP P", 0, False), ("MOUSEDRV", 0, True)]
        for beneath, kept, mouse in chains:
            for with_panoclip in (False, True):
                with self.subTest(beneath=beneath, panoclip=with_panoclip), \
                        self.boot(beneath, with_panoclip) as machine:
                    machine.wait_for_marker(LOADED_MARKER)
                    for _ in range(kept):
                        machine.key(KEPT_KEY)
                    machine.wait_until(lambda: self.kept_presses(machine) == kept, f"{kept} kept presses")
                    self.type_at_prompt(machine, BEFORE_MARKER, mouse)
                    if with_panoclip:
                        self.pop_up_and_leave(machine, mouse)
                    self.type_at_prompt(machine, AFTER_MARKER, mouse)
                    if mouse:
                        self.assertGreater(self.mouse_bytes(machine), 0, "the mouse driver took no byte")

    def test_a_handler_that_keeps_every_key_gets_every_key(self):
        keys = ["x", "y", HOTKEY, "esc", "z"]
        for with_panoclip in (False, True):
            with self.subTest(panoclip=with_panoclip), self.boot("KEYKEEP A", with_panoclip) as machine:
                machine.wait_for_marker(LOADED_MARKER)
                for count, name in enumerate(keys, 1):
                    machine.key(name)
                    machine.wait_until(lambda: self.kept_presses(machine) == count, f"{count} kept presses")


if __name__ == "__main__":
    unittest.main()
