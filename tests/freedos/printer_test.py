#!/usr/bin/env python3
"""Printing on the real kernel: MENUTEST.COM under FreeDOS in qemu, with LPT1 and COM1
sent to host files, prints the snap block through the BIOS printer and serial
services; each file holds exactly the block's ASCII form, as the Linux tool makes it."""
import os
import tempfile
import unittest

import freedos_machine as freedos
import panoclip_files as files

BACKGROUND = files.pattern_screen(5, attributes=(0x07,))
# The default snap block, the whole screen; the menu at its default place.
MENU_TEXT = (8, 12, b"Directory")
SECONDS = 120


class PrintingOnFreedos(unittest.TestCase):
    def test_lpt1_and_com1_receive_the_ascii_form(self):
        with tempfile.TemporaryDirectory() as scratch:
            screen_file = os.path.join(scratch, "BG.BIN")
            with open(screen_file, "wb") as f:
                f.write(BACKGROUND)
            expected = files.encode(scratch, BACKGROUND, "asc")
            guest = {"MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": screen_file,
                     "SCRLOAD.COM": os.path.join(os.environ["PANOCLIP_GUEST_DIR"], "SCRLOAD.COM")}
            ports = {"parallel": ["LPT.OUT"], "serial": ["COM.OUT"]}
            with freedos.booted(guest, ["SCRLOAD BG.BIN", "MENUTEST"], ports, timeout=SECONDS) as machine:
                machine.wait_for_text(*MENU_TEXT)
                machine.key("5")
                machine.wait_for("LPT1's printout", lambda: len(machine.port_output("parallel")) >= len(expected))
                # P twice: LPT2, then COM1.
                machine.key("p", "p", "5")
                machine.wait_for("COM1's printout", lambda: len(machine.port_output("serial")) >= len(expected))
                machine.wait_for_text(11, 25, b"COM1")
                self.assertEqual(machine.port_output("parallel"), expected)
                self.assertEqual(machine.port_output("serial"), expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
