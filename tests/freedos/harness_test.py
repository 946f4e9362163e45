"""The FreeDOS harness itself: key names, a boot to the batch, typing at the prompt,
files read back from the floppy, qemu's extra options reaching the machine, and the
BIOS and floppy chosen."""

import os
import tempfile
import unittest
from unittest import mock

import memory_chain
from freedos_harness import (BIOS_VARIABLE, BIOSES, PLAIN_FLOPPY, UMB_FLOPPY, FreedosError, chosen_bios,
                             freedos, key_names)

BATCH_MARKER = "B"
TYPED_MARKER = "T"
BIOS_ROM_ADDRESS, BIOS_ROM_BYTES = 0xF0000, 0x10000


class KeyNamesTest(unittest.TestCase):

    def test_names_characters_as_qemu_does(self):
        self.assertEqual(key_names("Dir a:\\X.1 -\r"),
                         ["shift-d", "i", "r", "spc", "a", "shift-semicolon", "backslash",
                          "shift-x", "dot", "1", "spc", "minus", "ret"])

    def test_refuses_a_character_without_a_key(self):
        with self.assertRaises(ValueError):
            key_names("é")


class MachineTest(unittest.TestCase):

    def test_runs_the_batch_then_typed_commands_and_gives_files_back(self):
        with freedos({"GIVEN.TXT": b"given"},
                     [f"SETMARK {BATCH_MARKER}", "ECHO batch>BATCH.TXT"]) as machine:
            machine.wait_for_marker(BATCH_MARKER)
            machine.wait_for_text("A:\\>")
            machine.type(f"TYPE GIVEN.TXT>COPIED.TXT\rSETMARK {TYPED_MARKER}\r")
            machine.wait_for_marker(TYPED_MARKER)
            machine.stop()
            self.assertEqual(machine.read("BATCH.TXT"), b"batch\r\n")
            self.assertEqual(machine.read("COPIED.TXT"), b"given")
            with self.assertRaises(FreedosError):
                machine.read("MISSING.TXT")

    def test_a_wait_ends_at_its_timeout(self):
        with freedos({}, []) as machine:
            with self.assertRaises(FreedosError):
                machine.wait_for_marker(TYPED_MARKER, timeout=1)

    def test_passes_extra_options_to_qemu(self):
        with tempfile.TemporaryDirectory(prefix="panoclip-lpt1-") as folder:
            printed = os.path.join(folder, "lpt1.out")
            with freedos({}, ["ECHO printed>PRN", f"SETMARK {BATCH_MARKER}"],
                         ["-parallel", f"file:{printed}"]) as machine:
                machine.wait_for_marker(BATCH_MARKER)
                machine.stop()
            with open(printed, "rb") as f:
                self.assertEqual(f.read(), b"printed\r\n")


class BiosAndFloppyTest(unittest.TestCase):

    def test_a_bios_name_not_known_is_refused(self):
        with mock.patch.dict(os.environ, {BIOS_VARIABLE: "award"}), self.assertRaises(FreedosError):
            chosen_bios()

    def test_boots_the_floppy_under_the_bios_chosen(self):
        listing = os.path.join(os.environ["PANOCLIP_GUEST_DIR"], "MCBLIST.COM")
        for floppy in (PLAIN_FLOPPY, UMB_FLOPPY):
            with self.subTest(floppy.variable), freedos({"MCBLIST.COM": listing},
                                                        ["MCBLIST CHAIN.TXT", f"SETMARK {BATCH_MARKER}"],
                                                        floppy=floppy) as machine:
                machine.wait_for_marker(BATCH_MARKER)
                rom = machine.memory(BIOS_ROM_ADDRESS, BIOS_ROM_BYTES)
                machine.stop()
                for name, bios in BIOSES.items():
                    self.assertEqual(bios.signature in rom, bios is chosen_bios(), name)
                upper = [block for block in memory_chain.parse(machine.read("CHAIN.TXT"))
                         if block.segment >= memory_chain.CONVENTIONAL_END and block.owner == 0]
                self.assertEqual(bool(upper), floppy.upper_memory, f"free upper memory: {upper}")


if __name__ == "__main__":
    unittest.main()
