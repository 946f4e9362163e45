#!/usr/bin/env python3
"""The FreeDOS package on the FreeDOS kernel: PANOCLIP.ZIP unpacked onto the boot
floppy in its own layout, its BIN\\PANOCLIP.COM prints the usage with /?, loads with
/I and leaves with /U, giving back its memory, and the manual TYPEs cleanly: on the
screen afterwards stand its last lines, none wrapped."""
import os
import unittest
import zipfile

from dosbox_harness import ROWS
from freedos_harness import freedos, screen_rows
from panoclip_on_freedos import EXIT_CODES_FILE, recorded_exit_code_lines, recorded_exit_codes

TYPED_MARKER = "T"
DONE_MARKER = "D"
HIGHEST_CODE = 3
SECONDS = 120


def package_files():
    """The package's files, by their paths in it."""
    with zipfile.ZipFile(os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "PANOCLIP.ZIP")) as package:
        return {name: package.read(name) for name in package.namelist() if not name.endswith("/")}


def recorded(command, name):
    return recorded_exit_code_lines(command, HIGHEST_CODE, name)


class PackageOnFreedos(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.package = package_files()
        guest = {**cls.package,
                 "MEMFREE.COM": os.path.join(os.environ["PANOCLIP_GUEST_DIR"], "MEMFREE.COM")}
        batch = [*recorded("BIN\\PANOCLIP /? > USAGE.TXT", "usage"),
                 "MEMFREE FREE0.TXT",
                 *recorded("BIN\\PANOCLIP /I", "install"),
                 "MEMFREE FREE1.TXT",
                 *recorded("BIN\\PANOCLIP /U > REMOVED.TXT", "removed"),
                 "MEMFREE FREE2.TXT",
                 *recorded("BIN\\PANOCLIP -u > NONE.TXT", "none"),
                 "CLS", "TYPE DOC\\PANOCLIP\\PANOCLIP.TXT",
                 f"KEYWAIT {TYPED_MARKER} {DONE_MARKER}"]
        with freedos(guest, batch, timeout=SECONDS) as machine:
            machine.wait_for_marker(TYPED_MARKER)
            cls.typed = machine.screen()
            machine.key("ret")
            machine.wait_for_marker(DONE_MARKER)
            machine.stop()
            cls.results = {name: machine.read(name) for name in
                           (EXIT_CODES_FILE, "USAGE.TXT", "REMOVED.TXT", "NONE.TXT",
                            "FREE0.TXT", "FREE1.TXT", "FREE2.TXT")}

    def test_exit_codes(self):
        codes = recorded_exit_codes(self.results[EXIT_CODES_FILE])
        self.assertEqual(codes, {"usage": "0", "install": "0", "removed": "0", "none": "1"})

    def test_usage_names_the_settings_file_beside_the_program(self):
        usage = self.results["USAGE.TXT"]
        self.assertTrue(usage.startswith(b"PANOCLIP "), usage[:40])
        self.assertTrue(usage.endswith(b"\r\nHotkey: F10\r\nSettings file: A:\\BIN\\PANOCLIP.DEF\r\n"), usage[-80:])

    def test_install_then_uninstall_gives_the_memory_back(self):
        free = [int(self.results[f"FREE{n}.TXT"]) for n in range(3)]
        self.assertLess(free[1], free[0], "resident after /I")
        self.assertEqual(free[2], free[0], "all memory back after /U")
        self.assertEqual(self.results["REMOVED.TXT"], b"PANOCLIP removed from memory.\r\n")
        self.assertEqual(self.results["NONE.TXT"], b"PANOCLIP is not resident.\r\n")

    def test_manual_types_line_by_line(self):
        lines = self.package["DOC/PANOCLIP/PANOCLIP.TXT"].decode("cp437").split("\r\n")[:-1]
        shown = screen_rows(self.typed)
        # The last line typed stands above the cursor's empty row.
        self.assertEqual(shown[:ROWS - 1], [line.rstrip() for line in lines[-(ROWS - 1):]])
        self.assertEqual(shown[ROWS - 1], "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
