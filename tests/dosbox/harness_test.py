#!/usr/bin/env python3
"""Tests of the DOSBox harness itself: the guest helpers give back exactly what the
text page holds, exit codes reach the host, mode 7 is read from B000h, runs that do
not reach the end of their batch fail, and real keystrokes arrive in the guest."""
import os
import struct
import subprocess
import tempfile
import unittest

import dosbox_harness as harness

NASM_SECONDS = 30
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
TEXT_WINDOW = (640, 400)


def assemble(source):
    """A COM program from 8086 nasm source."""
    with tempfile.TemporaryDirectory() as scratch:
        source_path = os.path.join(scratch, "program.asm")
        binary_path = os.path.join(scratch, "program.com")
        with open(source_path, "w") as out:
            out.write("cpu 8086\norg 100h\n" + source)
        subprocess.run(["nasm", "-f", "bin", "-o", binary_path, source_path],
                       check=True, timeout=NASM_SECONDS)
        with open(binary_path, "rb") as f:
            return f.read()


def every_cell_value():
    """A page whose characters and attributes run through all 256 values."""
    return bytes(value for cell in range(harness.ROWS * harness.COLUMNS)
                 for value in (cell % 256, (cell * 7 + cell // 256) % 256))


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    if header[:8] != PNG_SIGNATURE:
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", header[16:24])


EXIT_5 = "mov ax, 4C05h\nint 21h\n"
HANG = "jmp $\n"
MONO_AT_B000 = """
    mov ax, 0B000h
    mov es, ax
    xor di, di
    mov si, text
    mov cx, 4
    mov ah, 70h
next:
    lodsb
    stosw
    loop next
    mov ax, 4C00h
    int 21h
text db "MONO"
"""


class ScreenHelpersTest(unittest.TestCase):
    def test_text_becomes_cells_padded_with_blanks(self):
        screen = harness.screen_from_text(["AB", "", "\u2554"], attr=0x1F)
        self.assertEqual(len(screen), harness.PAGE_BYTES)
        self.assertEqual(harness.cells(screen, 0, 0, 3), [(0x41, 0x1F), (0x42, 0x1F), (0x20, 0x1F)])
        self.assertEqual(harness.cells(screen, 2, 0), [(0xC9, 0x1F)])
        self.assertEqual(harness.text_at(screen, 24, 78, 2), "  ")

    def test_differences_name_the_first_differing_cells(self):
        expected = harness.screen_from_text(["abc"])
        actual = bytearray(expected)
        actual[(3 * harness.COLUMNS + 5) * 2 + 1] = 0x70
        with self.assertRaisesRegex(AssertionError, r"row 3, column 5: expected ' ' 20h in 07h,"
                                                    r" got ' ' 20h in 70h"):
            harness.assert_screens_equal(expected, bytes(actual))
        harness.assert_screens_equal(expected, expected)


class HeadlessTest(unittest.TestCase):
    def run_dos(self, files, batch_lines, **options):
        run = harness.run_headless(files, batch_lines, **options)
        self.addCleanup(run.cleanup)
        return run

    def test_loaded_page_dumps_back_byte_for_byte(self):
        pattern = every_cell_value()
        run = self.run_dos({"PATTERN.BIN": pattern}, ["SCRLOAD PATTERN.BIN", "SCRDUMP BACK.BIN"])
        harness.assert_screens_equal(pattern, run.screen("BACK.BIN"))

    def test_page_argument_reaches_a_page_not_shown(self):
        pattern = every_cell_value()
        run = self.run_dos({"PATTERN.BIN": pattern},
                           ["SCRLOAD PATTERN.BIN 2", "SCRDUMP PAGE2.BIN 2", "SCRDUMP"])
        harness.assert_screens_equal(pattern, run.screen("PAGE2.BIN"))
        harness.assert_screens_equal(harness.screen_from_text([]), run.screen())

    def test_exit_code_reaches_the_host(self):
        run = self.run_dos({"EXIT5.COM": assemble(EXIT_5)},
                           ["RUNCODE CODE.TXT EXIT5.COM",
                            "RUNCODE ARGS.TXT SCRDUMP.COM ARGUMENT.BIN",
                            "RUNCODE BADPAGE.TXT SCRDUMP.COM X.BIN 7"])
        self.assertEqual(run.termination("CODE.TXT"), (5, 0))
        self.assertEqual(run.exit_code("ARGS.TXT"), 0)
        self.assertEqual(len(run.screen("ARGUMENT.BIN")), harness.PAGE_BYTES)
        self.assertEqual(run.exit_code("BADPAGE.TXT"), 1)

    def test_program_that_cannot_run_is_reported(self):
        run = self.run_dos({}, ["RUNCODE CODE.TXT NOSUCH.COM"])
        with self.assertRaisesRegex(harness.DosboxError, "exec failed 2"):
            run.exit_code("CODE.TXT")

    def test_mode_7_is_dumped_from_b000(self):
        run = self.run_dos({"MONO.COM": assemble(MONO_AT_B000)},
                           ["MONO", "SCRDUMP SHOWN.BIN", "SCRDUMP COLOUR.BIN 0"],
                           machine="hercules")
        shown = run.screen("SHOWN.BIN")
        self.assertEqual(harness.text_at(shown, 0, 0, 4), "MONO")
        self.assertEqual(harness.cells(shown, 0, 0), [(ord("M"), 0x70)])
        self.assertNotEqual(harness.text_at(run.screen("COLOUR.BIN"), 0, 0, 4), "MONO")

    def test_batch_left_early_fails(self):
        with self.assertRaisesRegex(harness.DosboxError, "before the end of the batch"):
            harness.run_headless({}, ["exit"])

    def test_hanging_guest_fails_within_the_timeout(self):
        with self.assertRaisesRegex(harness.DosboxError, "still ran after 3 s"):
            harness.run_headless({"HANG.COM": assemble(HANG)}, ["HANG"], timeout=3)


class InteractiveTest(unittest.TestCase):
    def test_keys_reach_the_guest(self):
        # Ctrl+F1 and Ctrl+F9 would open DOSBox's mapper and end DOSBox if its own
        # hotkeys were still bound.
        expected = [0x4400, 0x7100, 0x011B, 0x1C0D, 0x5E00, 0x6600, 0x1E61, 0x3042, 0x2E63]
        with harness.interactive({}, [f"KEYECHO READY.MRK KEYS.BIN {len(expected)}"]) as run:
            run.wait_for_file("READY.MRK")
            run.key("F10", "alt+F10", "Escape", "Return", "ctrl+F1", "ctrl+F9")
            run.type("aBc")
            run.finish()
            keys = run.read("KEYS.BIN")
        received = list(struct.unpack(f"<{len(keys) // 2}H", keys))
        self.assertEqual(received, expected, " ".join(f"{key:04X}" for key in received))

    def test_screenshot_of_the_text_window(self):
        with harness.interactive({}, ["KEYECHO READY.MRK KEYS.BIN 1"]) as run:
            run.wait_for_file("READY.MRK")
            picture = os.path.join(run.root, "window.png")
            run.screenshot(picture)
            self.assertEqual(png_size(picture), TEXT_WINDOW)
            run.key("Return")
            run.finish()

    def test_two_instances_at_once_get_their_own_keys(self):
        batch = ["KEYECHO READY.MRK KEYS.BIN 3"]
        with harness.interactive({}, batch) as first, harness.interactive({}, batch) as second:
            self.assertNotEqual(first.display, second.display)
            first.wait_for_file("READY.MRK")
            second.wait_for_file("READY.MRK")
            first.type("abc")
            second.type("xyz")
            first.finish()
            second.finish()
            self.assertEqual(first.read("KEYS.BIN")[::2], b"abc")
            self.assertEqual(second.read("KEYS.BIN")[::2], b"xyz")


if __name__ == "__main__":
    unittest.main()
