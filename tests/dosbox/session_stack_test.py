#!/usr/bin/env python3
"""How much of its session stack PANOCLIP.COM uses in DOSBox, over the deepest
paths a user can drive: ANSI saves, the file-exists window and the change-name prompt
with its unused-name search, block selection, LOCATE, help, the hotkey dialog and the
directory prompt's refusal. STKPROBE paints the resident copy's stack before the
session and finds the lowest byte touched after it; interrupts that came meanwhile
count too (DOSBox's own BIOS handlers need little stack, a PC's more). The figure is
printed; the test fails when the session goes deeper than the frames the stack keeps
for it, above the diskette window and the 256 bytes of room that a PC's timer handler
with other programs' INT 1Ch hooks and a keyboard interrupt nested inside need (MS-DOS
itself reckons 128 bytes for one interrupt frame)."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
from session_stack import session_stack_offset, session_stack_part, session_stack_size
from window_pictures import Window

BACKGROUND = dosbox.screen_from_text([b"C:\\> a program waiting for keys"], attr=0x1E)
SECONDS = 120


def build_file(name):
    return os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], name)


def anywhere(row, column):
    return (row, column) != (0, 31)  # the prompt's blinking cursor


class SessionStack(unittest.TestCase):
    def test_deepest_session_leaves_room_for_interrupts(self):
        stack_bytes = session_stack_size()
        place = f"{session_stack_offset():X} {stack_bytes:X}"
        guest = os.environ[dosbox.GUEST_DIR_VARIABLE]
        test_files = {"PANOCLIP.COM": build_file("PANOCLIP.COM"), "BG.BIN": BACKGROUND,
                      "STKPROBE.COM": os.path.join(guest, "STKPROBE.COM")}
        batch = ["PANOCLIP /I", "SCRLOAD BG.BIN", f"STKPROBE PAINT {place}", "KEYECHO READY.MRK KEYS.BIN 1",
                 f"STKPROBE READ {place} STACK.TXT"]
        with tempfile.TemporaryDirectory() as scratch, dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
            window = Window(run, scratch)
            run.wait_for_file("READY.MRK")
            program = window.picture()
            window.key_and_wait(program, "F10", where=anywhere)
            menu = window.settled(anywhere, "the menu")
            run.key("4")
            run.wait_for_file("SNAP00.ANS")
            # The menu is back once the saved-as window has gone.
            window.wait(lambda now: not now.differs(menu, anywhere), "the menu after the save")
            for key in ("4", "c", "F2"):
                before = window.settled(anywhere, f"the window before {key}")
                window.key_and_wait(before, key, where=anywhere)
            # The search inside the prompt ends the save; the menu shows the unused name.
            menu = window.settled(anywhere, "the menu with the unused name")
            run.key("4")
            run.wait_for_file("SNAP01.ANS")
            window.wait(lambda now: not now.differs(menu, anywhere), "the menu after the second save")
            for opening, closing in (("b", "Return"), ("l", "Return"), ("F1", "Escape"), ("h", "Escape")):
                window.key_and_wait(menu, opening, where=anywhere)
                shown = window.settled(anywhere, f"the window of {opening}")
                window.key_and_wait(shown, closing, where=anywhere)
                window.wait(lambda now: not now.differs(menu, anywhere), f"the menu after {opening}")
            window.key_and_wait(menu, "d", where=anywhere)
            directory = window.settled(anywhere, "the directory prompt")
            run.type("nowhere")
            window.wait(lambda now: now.differs(directory, anywhere), "the typed directory")
            typed = window.settled(anywhere, "the typed directory")
            window.key_and_wait(typed, "Return", where=anywhere)
            refused = window.settled(anywhere, "no such directory")
            window.key_and_wait(refused, "x", where=anywhere)
            window.settled(anywhere, "the prompt again")
            run.key("Escape")
            window.wait(lambda now: not now.differs(menu, anywhere), "the menu after the directory prompt")
            run.key("Escape", "Return")
            run.wait_for_file("KEYS.BIN")
            run.finish()
            used = int(run.read("STACK.TXT").decode().strip())
        print(f"session stack used: {used} of {stack_bytes} bytes")
        self.assertGreater(used, 0, "the session ran on its stack")
        self.assertLessEqual(used, session_stack_part("SESSION_FRAME"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
