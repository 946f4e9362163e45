#!/usr/bin/env python3
"""PANOCLIP.COM's command line in DOSBox, headless. The messages go through DOS, so
the batch redirects them to files: /? and -? print the usage and install nothing;
/U with nothing resident, after /I (every vector back, MEM's free memory as before),
and with PAGECOPY loaded later on INT 15h (trapped: still resident and found by a
second load)."""
import functools
import os
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

HOOKED = (0x05, 0x08, 0x10, 0x13, 0x15, 0x28)
VECTOR_BYTES = 4
TRAPPED_MESSAGE = b"PANOCLIP is trapped beneath\r\nanother or other TSRs\r\nYou must remove those first\r\n"


def guest_helper(name):
    return os.path.join(os.environ[dosbox.GUEST_DIR_VARIABLE], name)


@functools.cache
def results():
    """The files of one run, by upper-case name."""
    test_files = {"PANOCLIP.COM": os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "PANOCLIP.COM"),
                  **{name: guest_helper(name) for name in ("MEMFREE.COM", "PAGECOPY.COM", "VECDUMP.COM")}}
    batch = [
        "VECDUMP VEC0.BIN", "MEM > MEM0.TXT", "MEMFREE FREE0.TXT",
        "RUNCODE USAGE1.RUN PANOCLIP.COM /? > USAGE1.TXT",
        "RUNCODE USAGE2.RUN PANOCLIP.COM -? > USAGE2.TXT",
        "VECDUMP VEC1.BIN", "MEMFREE FREE1.TXT",
        "RUNCODE NONE.RUN PANOCLIP.COM /U > NONE.TXT",
        # Loaded, then removed from the command line.
        "PANOCLIP /I", "VECDUMP VEC2.BIN",
        "RUNCODE REMOVED.RUN PANOCLIP.COM /U > REMOVED.TXT",
        "VECDUMP VEC3.BIN", "MEM > MEM3.TXT", "MEMFREE FREE3.TXT",
        # Loaded again, beneath PAGECOPY.
        "PANOCLIP /I", "PAGECOPY", "VECDUMP VEC4.BIN", "MEMFREE FREE4.TXT",
        "RUNCODE TRAPPED.RUN PANOCLIP.COM /U > TRAPPED.TXT",
        "VECDUMP VEC5.BIN", "MEMFREE FREE5.TXT",
        "RUNCODE SECOND.RUN PANOCLIP.COM /I > SECOND.TXT",
        "RUNCODE USAGE3.RUN PANOCLIP.COM /? > USAGE3.TXT",
    ]
    with dosbox.run_headless(test_files, batch) as run:
        return {name.upper(): run.read(name) for name in run.names()}


def vector(table, number):
    return table[number * VECTOR_BYTES:(number + 1) * VECTOR_BYTES]


class CommandLineInDosbox(unittest.TestCase):
    def result(self, name):
        found = results().get(name)
        self.assertIsNotNone(found, f"the guest wrote no {name}")
        return found

    def assertEnded(self, name, exit_code):
        """RUNCODE's record: the exit code, and a normal end (not resident)."""
        self.assertEqual(self.result(name).split(), [str(exit_code).encode(), b"0"], name)

    def test_usage_through_dos_in_both_forms(self):
        self.assertEnded("USAGE1.RUN", 0)
        self.assertEnded("USAGE2.RUN", 0)
        usage = self.result("USAGE1.TXT")
        self.assertEqual(self.result("USAGE2.TXT"), usage)
        self.assertTrue(usage.startswith(f"PANOCLIP {files.version()}: ".encode()), usage[:40])
        self.assertTrue(usage.endswith(b"\r\n\r\nHotkey: F10\r\nSettings file: C:\\PANOCLIP.DEF\r\n"), usage[-60:])
        for switch in (b"PANOCLIP /I", b"PANOCLIP /U", b"PANOCLIP /?"):
            self.assertIn(switch, usage)

    def test_usage_installs_nothing(self):
        self.assertEqual(self.result("VEC1.BIN"), self.result("VEC0.BIN"))
        self.assertEqual(self.result("FREE1.TXT"), self.result("FREE0.TXT"))

    def test_uninstall_with_nothing_resident(self):
        self.assertEnded("NONE.RUN", 1)
        self.assertEqual(self.result("NONE.TXT"), b"PANOCLIP is not resident.\r\n")

    def test_uninstall_after_install_gives_every_vector_and_the_memory_back(self):
        self.assertEnded("REMOVED.RUN", 0)
        self.assertEqual(self.result("REMOVED.TXT"), b"PANOCLIP removed from memory.\r\n")
        before, installed = self.result("VEC0.BIN"), self.result("VEC2.BIN")
        for number in HOOKED:
            self.assertNotEqual(vector(installed, number), vector(before, number), f"INT {number:02X}h hooked")
        self.assertEqual(self.result("VEC3.BIN"), before, "every vector back")
        self.assertEqual(self.result("MEM3.TXT"), self.result("MEM0.TXT"), "MEM's figures as before")
        self.assertIn(b"free conventional memory", self.result("MEM0.TXT"))
        self.assertEqual(self.result("FREE3.TXT"), self.result("FREE0.TXT"))

    def test_uninstall_beneath_a_later_program_is_trapped_and_changes_nothing(self):
        self.assertEnded("TRAPPED.RUN", 2)
        self.assertEqual(self.result("TRAPPED.TXT"), TRAPPED_MESSAGE)
        self.assertEqual(self.result("VEC5.BIN"), self.result("VEC4.BIN"))
        self.assertEqual(self.result("FREE5.TXT"), self.result("FREE4.TXT"))
        # Still resident: a second load finds it, and /? names its hotkey.
        self.assertEnded("SECOND.RUN", 1)
        self.assertIn(b"PANOCLIP already resident !!", self.result("SECOND.TXT"))
        self.assertIn(b"\r\nHotkey: F10 (of the resident copy)\r\n", self.result("USAGE3.TXT"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
