"""The FreeDOS harness itself: key names, a boot to the batch, typing at the prompt,
files read back from the floppy, and qemu's extra options reaching the machine."""

import os
import tempfile
import unittest

from freedos_harness import FreedosError, freedos, key_names

BATCH_MARKER = "B"
TYPED_MARKER = "T"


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


if __name__ == "__main__":
    unittest.main()
