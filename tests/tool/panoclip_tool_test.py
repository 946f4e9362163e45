#!/usr/bin/env python3
"""Tests of the Linux tool panoclip: the worked examples byte for byte, decoding round
trips, and every error path with its exit code and nothing written."""
import os
import subprocess
import tempfile
import unittest

TOOL = os.environ.get("PANOCLIP_TOOL", "panoclip")
ROWS, COLUMNS = 25, 80


def blank_screen(attribute=0x07):
    return bytearray(bytes([0x20, attribute]) * (ROWS * COLUMNS))


def put(screen, row, column, text, attribute):
    for i, character in enumerate(text):
        offset = (row * COLUMNS + column + i) * 2
        screen[offset] = character
        screen[offset + 1] = attribute


def worked_example_screen():
    """Row 0 holds XXXXXX in 07h and ab in 70h."""
    screen = blank_screen()
    put(screen, 0, 0, b"XXXXXX", 0x07)
    put(screen, 0, 6, b"ab", 0x70)
    return screen


class ToolTestCase(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def run_tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, timeout=30)

    def ok(self, *args):
        result = self.run_tool(*args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result.stdout

    def encode(self, screen, form, *options):
        screen_file = self.write("screen.bin", bytes(screen))
        self.ok("encode", "--screen", screen_file, "--format", form, *options, "-o", self.path("out"))
        return self.read("out")


class WorkedExamples(ToolTestCase):
    STREAM = bytes.fromhex("06 10 58 61 62 06 08 07 70 01 00 70")

    def test_compressed_file_and_its_append(self):
        cmp = self.encode(worked_example_screen(), "cmp", "--block", "0,0,0,7", "--at", "3,10")
        self.assertEqual(cmp, bytes.fromhex("FF FD 14 00 03 0A 08 01") + self.STREAM)
        self.ok("encode", "--screen", self.path("screen.bin"), "--format", "cmp", "--block", "0,0,0,7",
                "--at", "3,10", "--append", "-o", self.path("out"))
        self.assertEqual(self.read("out"), cmp + cmp)

    def test_text_forms_append_as_they_stand(self):
        screen = blank_screen()
        put(screen, 0, 0, b"abc", 0x1E)
        screen_file = self.write("screen.bin", bytes(screen))
        for form in ("asc", "ans"):
            with self.subTest(form):
                once = self.encode(screen, form, "--block", "0,0,0,2")
                self.ok("encode", "--screen", screen_file, "--format", form, "--block", "0,0,0,2", "--append",
                        "-o", self.path("out"))
                self.assertEqual(self.read("out"), once + once)

    def test_self_display_file(self):
        com = self.encode(worked_example_screen(), "com", "--block", "0,0,0,7", "--at", "3,10")
        self.assertEqual(len(com), 258)
        filled = {0x3B: 24, 0x42: 72, 0x86: 3, 0x88: 10, 0xB6: 0x02, 0xB7: 0x02, 0xD4: 1, 0xD5: 0, 0xD7: 8, 0xD8: 0}
        for offset, value in filled.items():
            self.assertEqual(com[offset], value, f"offset {offset:02X}h")
        self.assertEqual(com[0x85:0x8C], bytes([0, 3, 0, 10, 0xFF, 0, 0xB0]))
        self.assertEqual(com[246:], self.STREAM)

    def test_ascii_file(self):
        screen = blank_screen()
        put(screen, 4, 0, b"AB  C  ", 0x07)
        put(screen, 5, 0, b"A\x00B", 0x07)
        self.assertEqual(self.encode(screen, "asc", "--block", "4,0,6,6"), b"AB  C\r\nA\x00B\r\n\r\n")

    def test_ansi_file(self):
        screen = blank_screen()
        put(screen, 0, 0, b"abc", 0x07)
        self.assertEqual(self.encode(screen, "ans", "--block", "0,0,0,2"), bytes.fromhex(
            "1B 5B 33 42 1B 5B 33 41 1B 5B 73 1B 5B 3D 37 6C 0D 0A 1B 5B 30 31 3B 30 31 48"
            "1B 5B 33 37 6D 61 62 63 1B 5B 75 0D 0A"))

    def test_size_previews(self):
        one_cell = blank_screen()
        put(one_cell, 7, 7, b"A", 0x07)
        cases = [
            (blank_screen(), [], b"cmp 14\ncom 252\nasc 50\nans 2348\n"),
            (one_cell, ["--block", "7,7,7,7"], b"cmp 14\ncom 252\nasc 3\nans 37\n"),
        ]
        for screen, block, expected in cases:
            screen_file = self.write("screen.bin", bytes(screen))
            self.assertEqual(self.ok("sizes", "--screen", screen_file, *block), expected)

    def test_too_complex_preview(self):
        screen = bytearray(b"x\x07x\x70" * (ROWS * COLUMNS // 2))
        screen_file = self.write("screen.bin", bytes(screen))
        self.assertTrue(self.ok("sizes", "--screen", screen_file).endswith(b"\nans too complex\n"))


class Decoding(ToolTestCase):
    def screen_with_block(self):
        screen = blank_screen()
        for row in range(3, 9):
            put(screen, row, 10, bytes(range(row * 12, row * 12 + 20)), 0x1E + row)
        return screen

    def expected_after_showing(self, screen, top, left, bottom, right, at_row, at_column):
        shown = blank_screen()
        for i in range(bottom - top + 1):
            source = ((top + i) * COLUMNS + left) * 2
            target = ((at_row + i) * COLUMNS + at_column) * 2
            shown[target:target + 2 * (right - left + 1)] = screen[source:source + 2 * (right - left + 1)]
        return bytes(shown)

    def test_round_trips_through_each_container(self):
        screen = self.screen_with_block()
        for form in ("cmp", "com"):
            with self.subTest(form=form):
                self.encode(screen, form, "--block", "3,10,8,29", "--at", "12,50")
                self.ok("decode", self.path("out"), "-o", self.path("decoded"))
                self.assertEqual(self.read("decoded"), self.expected_after_showing(screen, 3, 10, 8, 29, 12, 50))

    def test_image_number_selects_an_appended_image(self):
        screen = self.screen_with_block()
        screen_file = self.write("screen.bin", bytes(screen))
        for block in ("3,10,3,15", "5,10,8,12"):
            self.ok("encode", "--screen", screen_file, "--format", "cmp", "--block", block, "--append",
                    "-o", self.path("two.cmp"))
        self.ok("decode", self.path("two.cmp"), "--image", "2", "-o", self.path("decoded"))
        self.assertEqual(self.read("decoded"), self.expected_after_showing(screen, 5, 10, 8, 12, 5, 10))

    def test_text_shows_cp437_glyphs(self):
        screen = blank_screen()
        put(screen, 0, 0, b"\x01\x7f\xc9\xcd\xdb\xff", 0x07)
        self.encode(screen, "cmp")
        lines = self.ok("decode", self.path("out"), "--text").decode("utf-8").split("\n")
        self.assertEqual(len(lines), 26)
        self.assertEqual(lines[0][:6], "\u263a\u2302\u2554\u2550\u2588\u00a0")
        self.assertEqual(lines[1], " " * 80)


class Errors(ToolTestCase):
    """Each failure exits with its code, says 'panoclip: ...' and writes nothing."""

    def setUp(self):
        super().setUp()
        self.screen = self.write("screen.bin", bytes(worked_example_screen()))
        self.ok("encode", "--screen", self.screen, "--format", "cmp", "--block", "0,0,0,7", "-o", self.path("good.cmp"))
        self.good_cmp = self.read("good.cmp")
        self.write("existing", b"old content")

    def expect_failure(self, code, args, message=b""):
        before = sorted(os.listdir(self.folder.name))
        result = self.run_tool(*args)
        self.assertEqual(result.returncode, code, result.stderr)
        self.assertTrue(result.stderr.startswith(b"panoclip: "), result.stderr)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertIn(message, result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder.name)), before, "a file was written")
        self.assertEqual(self.read("existing"), b"old content")

    def encode_args(self, *options, form="cmp"):
        return ["encode", "--screen", self.screen, "--format", form, *options, "-o", self.path("existing")]

    def test_usage_errors(self):
        short_screen = self.write("short.bin", b"\0" * 3999)
        cases = [
            ("unknown option", self.encode_args("--colour")),
            ("unknown command", ["snap"]),
            ("unknown format", self.encode_args(form="bmp")),
            ("corners cross", self.encode_args("--block", "5,5,4,10")),
            ("block leaves the screen", self.encode_args("--block", "0,0,25,79")),
            ("block leaves at the right", self.encode_args("--block", "0,0,24,80")),
            ("malformed block", self.encode_args("--block", "0,0,24")),
            ("location off the screen", self.encode_args("--at", "25,0")),
            ("screen file not 4000 bytes", ["encode", "--screen", short_screen, "--format", "asc", "-o",
                                            self.path("existing")]),
            ("append to a program", self.encode_args("--append", form="com")),
            ("missing output", ["encode", "--screen", self.screen, "--format", "cmp"]),
            ("sizes of a short screen", ["sizes", "--screen", short_screen]),
            ("decode without output", ["decode", self.path("good.cmp")]),
            ("image zero", ["decode", self.path("good.cmp"), "--image", "0", "-o", self.path("existing")]),
        ]
        for name, args in cases:
            with self.subTest(name):
                self.expect_failure(2, args)

    def test_too_complex_ansi_leaves_the_file(self):
        screen = self.write("complex.bin", b"x\x07x\x70" * (ROWS * COLUMNS // 2))
        args = ["encode", "--screen", screen, "--format", "ans", "-o", self.path("existing")]
        self.expect_failure(1, args, b"too complex")
        self.expect_failure(1, args + ["--append"], b"too complex")

    def test_undecodable_files(self):
        good = self.good_cmp
        stream_too_long = bytearray(good)
        stream_too_long[8] = 0x07  # first run 7 instead of 6: one byte too many
        com = self.encode(worked_example_screen(), "com", "--block", "0,0,0,7")
        self.write("existing", b"old content")
        wrong_stream_end = bytearray(com)
        wrong_stream_end[0xB6] += 1
        cases = [
            ("wrong signature", b"\xff\xfe" + good[2:]),
            ("truncated header", good[:5]),
            ("truncated image", good[:-1]),
            ("data length beyond the file", good[:2] + b"\x40\x00" + good[4:]),
            ("data length below 11", good[:2] + b"\x0a\x00" + good[4:]),
            ("second image truncated", good + good[:7], "2"),
            ("stream decodes to more", bytes(stream_too_long)),
            ("block off the screen", good[:4] + b"\x00\x49" + good[6:]),
            ("not a self-display program", b"\xb4\x4c\xcd\x21" + b"\x90" * 300),
            ("program with a wrong stream end", bytes(wrong_stream_end)),
            ("empty file", b""),
        ]
        for name, data, *image in cases:
            with self.subTest(name):
                source = self.write("input.bin", data)
                self.expect_failure(1, ["decode", source, "--image", image[0] if image else "1",
                                        "-o", self.path("existing")])
        self.expect_failure(1, ["decode", self.path("good.cmp"), "--image", "2", "-o", self.path("existing")],
                            b"there is no image 2")


if __name__ == "__main__":
    unittest.main(verbosity=2)
