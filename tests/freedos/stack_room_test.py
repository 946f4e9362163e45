"""The session stack on the real kernel and a real PC's BIOS, with another program's
INT 1Ch hook that takes 160 bytes of whatever stack a tick finds, interrupts enabled:
the ticks of a session run it on the session stack, and the stack still has room
for it, in the help viewer and in the window that asks for a diskette from inside
DOS. The stack is painted before the session and read after it; its lowest byte
left as painted shows that nothing below the stack was written."""

import os
import unittest

from freedos_harness import freedos, screen_shows
from panoclip_on_freedos import (HOTKEY, KERNEL_DISKETTE_REQUEST, LOAD_LINES, MENU_TITLE, WATCH_TICKS,
                                 answer_diskette_requests, leave_menu, panoclip_files)
from session_stack import session_stack_offset, session_stack_size

WAITING_MARKER = "W"
DONE_MARKER = "D"
READ_MARKER = "S"
HOG_BYTES = 160


class SessionStackTest(unittest.TestCase):

    def test_a_tick_hook_that_needs_stack_fits_on_the_session_stack(self):
        stack_bytes = session_stack_size()
        place = f"{session_stack_offset():X} {stack_bytes:X}"
        # No stacks of DOS's own for hardware interrupts: a tick runs on the stack it finds.
        files = {**panoclip_files(), "FDCONFIG.SYS": b"STACKS=0,0\r\n",
                 "STKPROBE.COM": os.path.join(os.environ["PANOCLIP_GUEST_DIR"], "STKPROBE.COM")}
        batch = [*LOAD_LINES, "STKHOG", f"STKPROBE PAINT {place}", f"KEYWAIT {WAITING_MARKER} {DONE_MARKER}",
                 f"STKPROBE READ {place} STACK.TXT", f"SETMARK {READ_MARKER}"]
        with freedos(files, batch) as machine:
            machine.wait_for_marker(WAITING_MARKER)
            machine.key(HOTKEY)
            machine.wait_for_text(MENU_TITLE)
            # Help is the deepest window; the ticks meanwhile run the hog on the stack.
            machine.key("f1")
            machine.watch_ticks(WATCH_TICKS, lambda screen: None)
            machine.key("esc")
            machine.wait_for_text(MENU_TITLE)
            # B: is the boot drive's other letter: the kernel's request is asked in a window.
            machine.key("d")
            machine.type("B:\\")
            machine.key("ret")
            asked = []
            answer_diskette_requests(machine, asked, lambda screen: screen_shows(screen, "Directory B:\\"),
                                     "the menu with B:", WATCH_TICKS)
            self.assertTrue(asked, "no request for a diskette")
            leave_menu(machine)
            machine.key("x")
            # The batch goes on from A:, which the kernel itself now asks for.
            machine.wait_for_text(KERNEL_DISKETTE_REQUEST)
            machine.key("spc")
            machine.wait_for_marker(READ_MARKER)
            machine.stop()
            used = int(machine.read("STACK.TXT").decode().strip())
        print(f"session stack used with the tick hook: {used} of {stack_bytes} bytes")
        self.assertGreater(used, HOG_BYTES, "the tick hook did not run on the session stack")
        self.assertLess(used, stack_bytes, "the stack's lowest byte was written: it overflowed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
