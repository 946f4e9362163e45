"""The help viewer on the real kernel: pages read from the program file on the boot
floppy, and, for a program loaded from drive B: whose floppy was then taken out, the
window that says so (the session's critical-error handler fails the call), from
which Esc goes back to the main menu."""

import os
import subprocess
import tempfile
import unittest

from freedos_harness import freedos, screen_shows
from panoclip_on_freedos import HOTKEY, LOADED_MARKER, LOAD_LINES, MENU_TITLE, leave_menu, panoclip_files

PROMPT = "A:\\>"
PROMPT_MARKER = "Z"
PAGE_A = "HELP topics:"
PAGE_N = "CREDITS"
UNREADABLE = "The help pages could not be read from the"
TOOL_SECONDS = 20


def floppy_with(folder, files):
    """A 1.44 MB floppy image holding files (name: host path)."""
    image = os.path.join(folder, "b.img")
    subprocess.run(["mformat", "-C", "-f", "1440", "-i", image, "::"], check=True, capture_output=True,
                   timeout=TOOL_SECONDS)
    for name, path in files.items():
        subprocess.run(["mcopy", "-i", image, path, f"::/{name}"], check=True, capture_output=True,
                       timeout=TOOL_SECONDS)
    return image


class HelpOnFreedosTest(unittest.TestCase):

    def open_help(self, machine):
        machine.wait_for_marker(LOADED_MARKER)
        machine.wait_for_text(PROMPT)
        machine.key(HOTKEY)
        machine.wait_for_text(MENU_TITLE)
        machine.key("f1")

    def back_to_the_menu_and_the_prompt(self, machine, shown):
        machine.key("esc")
        machine.wait_until(lambda: MENU_TITLE in machine.screen_text() and shown not in machine.screen_text(),
                           "the main menu after Esc")
        self.assertTrue(screen_shows(leave_menu(machine), PROMPT), "the prompt is not back")
        machine.type(f"SETMARK {PROMPT_MARKER}\r")
        machine.wait_for_marker(PROMPT_MARKER)

    def test_pages_from_the_program_file(self):
        with freedos(panoclip_files(), LOAD_LINES) as machine:
            self.open_help(machine)
            machine.wait_for_text(PAGE_A)
            machine.key("end")
            machine.wait_for_text(PAGE_N)
            self.back_to_the_menu_and_the_prompt(machine, PAGE_N)

    def test_a_program_file_on_a_floppy_taken_out(self):
        with tempfile.TemporaryDirectory(prefix="panoclip-floppy-") as folder:
            drive_b = floppy_with(folder, panoclip_files())
            with freedos({}, ["B:\\PANOCLIP /I", f"SETMARK {LOADED_MARKER}"],
                         ["-drive", f"file={drive_b},format=raw,if=floppy,index=1"]) as machine:
                machine.wait_for_marker(LOADED_MARKER)
                machine.command("eject -f floppy1")
                self.open_help(machine)
                machine.wait_for_text(UNREADABLE)
                self.back_to_the_menu_and_the_prompt(machine, UNREADABLE)


if __name__ == "__main__":
    unittest.main()
