#!/usr/bin/env python3
"""Printing on the real kernel: MENUTEST.COM under FreeDOS in qemu, with LPT1 and COM1
sent to host files, prints the snap block through the BIOS printer and serial
services; each file holds exactly the block's ASCII form, as the Linux tool makes it."""
import os
import tempfile
import unittest

import freedos_harness
import panoclip_files as files

BACKGROUND = files.pattern_screen(5, attributes=(0x07,))
# The default snap block, the whole screen; the menu at its default place.
MENU_TEXT = "Directory"
SECONDS = 120


def size(path):
    return os.path.getsize(path) if os.path.exists(path) else 0


class PrintingOnFreedos(unittest.TestCase):
    def test_lpt1_and_com1_receive_the_ascii_form(self):
        with tempfile.TemporaryDirectory() as scratch:
            screen_file = os.path.join(scratch, "BG.BIN")
            with open(screen_file, "wb") as f:
                f.write(BACKGROUND)
            expected = files.encode(scratch, BACKGROUND, "asc")
            guest = {"MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": screen_file,
                     "SCRLOAD.COM": os.path.join(os.environ["PANOCLIP_GUEST_DIR"], "SCRLOAD.COM")}
            lpt1, com1 = os.path.join(scratch, "LPT.OUT"), os.path.join(scratch, "COM.OUT")
            ports = ["-parallel", f"file:{lpt1}", "-serial", f"file:{com1}"]
            with freedos_harness.freedos(guest, ["SCRLOAD BG.BIN", "MENUTEST"], ports, timeout=SECONDS) as machine:
                machine.wait_for_text(MENU_TEXT)
                machine.key("5")
                machine.wait_until(lambda: size(lpt1) >= len(expected), "LPT1's printout")
                # P twice: LPT2, then COM1.
                machine.key("p", "p", "5")
                machine.wait_until(lambda: size(com1) >= len(expected), "COM1's printout")
                machine.wait_for_text("COM1")
                for port in (lpt1, com1):
                    with open(port, "rb") as f:
                        self.assertEqual(f.read(), expected, port)


if __name__ == "__main__":
    unittest.main(verbosity=2)
