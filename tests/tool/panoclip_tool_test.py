#!/usr/bin/env python3
"""Tests of the Linux tool panoclip: the worked examples byte for byte, decoding round
trips, ANSI files read as ANSI.SYS shows them, rendered pictures pixel by pixel, and
every error path with its exit code and nothing written."""
import gzip
import html
import json
import os
import pty
import random
import re
import struct
import resource
import signal
import stat
import subprocess
import tempfile
import unittest
import zlib
from xml.etree import ElementTree

from scratch_folder import ScratchFolderCase

TOOL = os.path.abspath(os.environ["PANOCLIP_TOOL"]) if "PANOCLIP_TOOL" in os.environ else "panoclip"
ROWS, COLUMNS = 25, 80
CONSOLE_FONT = "/usr/share/consolefonts/default8x16.psf.gz"
GLYPH_ROWS = 16
VGA_COLOURS = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
               (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
               (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
               (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
ESC = b"\x1b"
SGR_RESET = ESC + b"[0m"


def blank_screen(attribute=0x07):
    return bytearray(bytes([0x20, attribute]) * (ROWS * COLUMNS))


def put(screen, row, column, text, attribute):
    for i, character in enumerate(text):
        offset = (row * COLUMNS + column + i) * 2
        screen[offset] = character
        screen[offset + 1] = attribute


def one_byte_records(planes):
    """A stream that decodes to `planes` with one record per byte: three times as long."""
    return b"".join(b"\x01\x00" + bytes([byte]) for byte in planes)


def limit_memory():
    """512 MB of address space: reading an endless input whole fails at once."""
    resource.setrlimit(resource.RLIMIT_AS, (512 << 20, 512 << 20))


def limit_file_size():
    """Files of at most 1,000 bytes: a longer write comes up short, and the next one fails."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (1000, 1000))


def psf_glyphs(data):
    """The 256 glyphs of a PSF1 font, each its 16 rows of bits."""
    assert data[:2] == b"\x36\x04" and data[3] == GLYPH_ROWS
    return [data[4 + code * GLYPH_ROWS:4 + (code + 1) * GLYPH_ROWS] for code in range(256)]


def console_font():
    with gzip.open(CONSOLE_FONT) as f:
        return psf_glyphs(f.read())


def psf_file(glyphs, mode=0):
    return bytes([0x36, 0x04, mode, GLYPH_ROWS]) + b"".join(glyphs)


def unfilter(kind, line, previous):
    """Undoes one PNG row filter of palette indices, whose filters step one byte."""
    out = bytearray(len(line))
    for i, byte in enumerate(line):
        left = out[i - 1] if i else 0
        up = previous[i]
        corner = previous[i - 1] if i else 0
        if kind == 0:
            predicted = 0
        elif kind == 1:
            predicted = left
        elif kind == 2:
            predicted = up
        elif kind == 3:
            predicted = (left + up) // 2
        else:
            estimate = left + up - corner
            predicted = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up),
                            (abs(estimate - corner), 2, corner))[2]
        out[i] = (byte + predicted) & 0xFF
    return out


def png_depth(path):
    """The bits of each pixel of a PNG file."""
    with open(path, "rb") as f:
        return f.read(25)[24]


def read_png(path):
    """(width, height, rows of (r, g, b) pixels) of a palette PNG of 1, 2, 4 or 8 bits a
    pixel, its chunks' CRCs checked."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    chunks, at = {}, 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        assert struct.unpack(">I", data[at + 8 + length:at + 12 + length])[0] == zlib.crc32(kind + body), kind
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert depth in (1, 2, 4, 8) and (colour_type, interlace) == (3, 0), "not palette indices"
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = (width * depth + 7) // 8
    assert len(raw) == height * (stride + 1)
    rows, previous = [], bytearray(stride)
    per_byte, mask = 8 // depth, (1 << depth) - 1
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        previous = unfilter(line[0], line[1:], previous)
        # The leftmost pixel of a byte in its highest bits.
        indices = [previous[x // per_byte] >> (8 - depth * (x % per_byte + 1)) & mask for x in range(width)]
        rows.append([palette[index] for index in indices])
    return width, height, rows


def expected_picture(screen, glyphs, columns=8, ice=False, page_columns=COLUMNS):
    """The screen, or a page of `page_columns`, drawn cell by cell: the ninth column is
    background but for C0h-DFh."""
    rows = []
    for row in range(len(screen) // 2 // page_columns):
        for line in range(GLYPH_ROWS):
            pixels = []
            for column in range(page_columns):
                cell = (row * page_columns + column) * 2
                code, attribute = screen[cell:cell + 2]
                foreground = VGA_COLOURS[attribute & 0x0F]
                background = VGA_COLOURS[attribute >> 4 & (0x0F if ice else 0x07)]
                bits = glyphs[code][line]
                pixels += [foreground if bits & 0x80 >> x else background for x in range(8)]
                if columns == 9:
                    pixels.append(foreground if 0xC0 <= code <= 0xDF and bits & 1 else background)
            rows.append(pixels)
    return rows


def worked_example_screen():
    """Row 0 holds XXXXXX in 07h and ab in 70h."""
    screen = blank_screen()
    put(screen, 0, 0, b"XXXXXX", 0x07)
    put(screen, 0, 6, b"ab", 0x70)
    return screen


class ToolTestCase(ScratchFolderCase):
    def run_tool(self, *args, stdout=subprocess.PIPE, preexec_fn=None):
        return subprocess.run([TOOL, *args], stdout=stdout, stderr=subprocess.PIPE, preexec_fn=preexec_fn,
                              timeout=30)

    def ok(self, *args):
        result = self.run_tool(*args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result.stdout

    def encode(self, screen, form, *options):
        screen_file = self.write("screen.bin", bytes(screen))
        self.ok("encode", "--screen", screen_file, "--format", form, *options, "-o", self.path("out"))
        return self.read("out")

    def expect_failure(self, code, args, message=b"", existing_mode=None, **run):
        """The failure leaves the folder as it was and the file "existing", which the
        test case wrote holding b"old content", untouched."""
        before = sorted(os.listdir(self.folder.name))
        if existing_mode is not None:
            os.chmod(self.path("existing"), existing_mode)
        try:
            result = self.run_tool(*args, **run)
        finally:
            os.chmod(self.path("existing"), 0o644)
        self.assertEqual(result.returncode, code, result.stderr)
        self.assertTrue(result.stderr.startswith(b"panoclip: "), result.stderr)
        self.assertEqual(result.stderr.count(b"\n"), 1, result.stderr)
        self.assertIn(message, result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder.name)), before, "a file was written")
        self.assertEqual(self.read("existing"), b"old content")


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
        """As the display program draws: a row past column 79 goes on into the next row,
        and cells past the page's end are not on the screen."""
        shown = blank_screen()
        first = at_row * COLUMNS + at_column
        for row in range(bottom - top + 1):
            for column in range(right - left + 1):
                cell = first + row * COLUMNS + column
                if cell < ROWS * COLUMNS:
                    source = ((top + row) * COLUMNS + left + column) * 2
                    shown[cell * 2:cell * 2 + 2] = screen[source:source + 2]
        return bytes(shown)

    def test_round_trips_through_each_container(self):
        screen = self.screen_with_block()
        for form in ("cmp", "com"):
            with self.subTest(form=form):
                self.encode(screen, form, "--block", "3,10,8,29", "--at", "12,50")
                self.ok("decode", self.path("out"), "-o", self.path("decoded"))
                self.assertEqual(self.read("decoded"), self.expected_after_showing(screen, 3, 10, 8, 29, 12, 50))

    def test_self_display_file_drawn_as_its_program_draws(self):
        screen = self.screen_with_block()
        cases = [
            ("row runs on into the next", "3,10,4,13", 3, 78),
            ("one cell left on the page", "3,10,4,11", 24, 79),
            ("rows past the page's end", "3,10,8,29", 22, 70),
        ]
        for name, block, at_row, at_column in cases:
            with self.subTest(name):
                self.encode(screen, "com", "--block", block, "--at", f"{at_row},{at_column}")
                self.ok("decode", self.path("out"), "-o", self.path("decoded"))
                top, left, bottom, right = map(int, block.split(","))
                self.assertEqual(self.read("decoded"),
                                 self.expected_after_showing(screen, top, left, bottom, right, at_row, at_column))

    def test_image_number_selects_an_appended_image(self):
        screen = self.screen_with_block()
        screen_file = self.write("screen.bin", bytes(screen))
        for block in ("3,10,3,15", "5,10,8,12"):
            self.ok("encode", "--screen", screen_file, "--format", "cmp", "--block", block, "--append",
                    "-o", self.path("two.cmp"))
        self.ok("decode", self.path("two.cmp"), "--image", "2", "-o", self.path("decoded"))
        self.assertEqual(self.read("decoded"), self.expected_after_showing(screen, 5, 10, 8, 12, 5, 10))

    def test_a_screen_file_is_its_own_image(self):
        screen = self.screen_with_block()
        screen_file = self.write("screen.bin", bytes(screen))
        self.ok("decode", screen_file, "-o", self.path("decoded"))
        self.assertEqual(self.read("decoded"), bytes(screen))

    def test_text_shows_cp437_glyphs(self):
        screen = blank_screen()
        put(screen, 0, 0, b"\x01\x7f\xc9\xcd\xdb\xff", 0x07)
        self.encode(screen, "cmp")
        lines = self.ok("decode", self.path("out"), "--text").decode("utf-8").split("\n")
        self.assertEqual(len(lines), 26)
        self.assertEqual(lines[0][:6], "\u263a\u2302\u2554\u2550\u2588\u00a0")
        self.assertEqual(lines[1], " " * 80)


class Rendering(ToolTestCase):
    def render(self, screen, *options):
        screen_file = self.write("screen.bin", bytes(screen))
        self.ok("render", screen_file, *options, "-o", self.path("out.png"))
        return read_png(self.path("out.png"))

    def cell(self, rows, row, column, width=8):
        """The pixels of one cell, its 16 rows of `width` from its top-left corner."""
        x = column * width
        return [line[x:x + width] for line in rows[row * GLYPH_ROWS:(row + 1) * GLYPH_ROWS]]

    def test_known_cells_in_the_console_font(self):
        glyphs = console_font()
        cases = [  # row, column, code, attribute, foreground, background
            (0, 0, 0x41, 0x1E, (0xFF, 0xFF, 0x55), (0x00, 0x00, 0xAA)),
            (12, 40, 0xDB, 0x07, (0xAA, 0xAA, 0xAA), (0x00, 0x00, 0x00)),
            (24, 79, 0x01, 0x6A, (0x55, 0xFF, 0x55), (0xAA, 0x55, 0x00)),
            (7, 3, 0xB0, 0x3C, (0xFF, 0x55, 0x55), (0x00, 0xAA, 0xAA)),
        ]
        screen = blank_screen()
        for row, column, code, attribute, _, _ in cases:
            put(screen, row, column, bytes([code]), attribute)
        width, height, rows = self.render(screen)
        self.assertEqual((width, height), (640, 400))
        for row, column, code, attribute, foreground, background in cases:
            with self.subTest(code=hex(code)):
                expected = [[foreground if bits & 0x80 >> x else background for x in range(8)]
                            for bits in glyphs[code]]
                self.assertEqual(self.cell(rows, row, column), expected)
        self.assertEqual(self.cell(rows, 0, 1), [[(0, 0, 0)] * 8] * GLYPH_ROWS)

    def test_whole_screens_of_every_code_and_attribute(self):
        screen = bytearray(random.Random(9).randbytes(ROWS * COLUMNS * 2))
        screen[:512] = bytes(code for pair in zip(range(256), range(256)) for code in pair)
        for columns, ice in ((8, False), (9, True)):
            with self.subTest(columns=columns, ice=ice):
                options = ["--columns", str(columns)] + (["--ice"] if ice else [])
                width, height, rows = self.render(screen, *options)
                self.assertEqual((width, height), (COLUMNS * columns, ROWS * GLYPH_ROWS))
                self.assertEqual(rows, expected_picture(screen, console_font(), columns, ice))

    def test_pictures_hold_two_pixels_a_byte_that_another_decoder_reads_alike(self):
        screen = bytearray(random.Random(16).randbytes(ROWS * COLUMNS * 2))
        for options in ([], ["--columns", "9", "--scale", "3", "--aspect"]):
            with self.subTest(options=options):
                width, height, rows = self.render(screen, *options)
                self.assertEqual(png_depth(self.path("out.png")), 4)
                pixels = subprocess.run(["convert", self.path("out.png"), "-depth", "8", "rgb:-"],
                                        check=True, capture_output=True, timeout=60).stdout
                self.assertEqual(pixels, bytes(value for row in rows for pixel in row for value in pixel))

    def test_ninth_column(self):
        # Every row of every glyph has its rightmost pixel set, so the ninth column shows
        # whether it copies the eighth.
        font = self.write("font.psf", psf_file([bytes((0x81 | (code ^ line) << 1) & 0xFF for line in range(GLYPH_ROWS))
                                                for code in range(256)]))
        screen = blank_screen()
        put(screen, 2, 10, b"\xc4\x41\xbf\xc0\xdf\xe0", 0x4E)
        width, _, rows = self.render(screen, "--columns", "9", "--font", font)
        self.assertEqual(width, 720)
        yellow, red = VGA_COLOURS[0x0E], VGA_COLOURS[0x04]
        for offset, code, extends in ((0, 0xC4, True), (1, 0x41, False), (2, 0xBF, False), (3, 0xC0, True),
                                      (4, 0xDF, True), (5, 0xE0, False)):
            with self.subTest(code=hex(code)):
                cell = self.cell(rows, 2, 10 + offset, width=9)
                self.assertEqual([line[7] for line in cell], [yellow] * GLYPH_ROWS)
                self.assertEqual([line[8] for line in cell], [yellow if extends else red] * GLYPH_ROWS)

    def test_box_drawing_line_joins_across_the_ninth_column(self):
        screen = blank_screen()
        put(screen, 5, 0, b"\xc4\xc4", 0x07)
        _, _, rows = self.render(screen, "--columns", "9")
        line = [y for y, bits in enumerate(console_font()[0xC4]) if bits]
        self.assertTrue(line)
        for y in range(GLYPH_ROWS):
            self.assertEqual(set(rows[5 * GLYPH_ROWS + y][:18]),
                             {VGA_COLOURS[7]} if y in line else {VGA_COLOURS[0]}, f"glyph row {y}")

    def test_attribute_bit_7_blinks_or_brightens_the_background(self):
        screen = blank_screen()
        put(screen, 0, 0, b"\xdb ", 0xC9)
        cases = [([], VGA_COLOURS[0x04]), (["--blink"], VGA_COLOURS[0x04]), (["--ice"], VGA_COLOURS[0x0C])]
        for options, background in cases:
            with self.subTest(options=options):
                _, _, rows = self.render(screen, *options)
                self.assertEqual(self.cell(rows, 0, 0), [[VGA_COLOURS[0x09]] * 8] * GLYPH_ROWS)
                self.assertEqual(self.cell(rows, 0, 1), [[background] * 8] * GLYPH_ROWS)

    def test_every_input_kind_shows_what_decode_gives(self):
        screen = blank_screen()
        for row in range(3, 9):
            put(screen, row, 10, bytes(range(row * 20, row * 20 + 20)), 0x1E + row * 13)
        screen_file = self.write("screen.bin", bytes(screen))
        for block in ("3,10,3,15", "5,10,8,29"):
            self.ok("encode", "--screen", screen_file, "--format", "cmp", "--block", block, "--append",
                    "-o", self.path("two.cmp"))
        self.ok("encode", "--screen", screen_file, "--format", "com", "--block", "3,10,8,29", "--at", "20,70",
                "-o", self.path("block.com"))
        self.ok("encode", "--screen", screen_file, "--format", "ans", "--block", "3,10,4,29", "-o", self.path("art.ans"))
        self.write("art.txt", self.read("art.ans"))
        cases = [("screen file", screen_file, []), ("compressed image 2", self.path("two.cmp"), ["--image", "2"]),
                 ("self-display file", self.path("block.com"), []), ("ANS file", self.path("art.ans"), []),
                 ("ANS file by --format", self.path("art.txt"), ["--format", "ans"])]
        blank_picture = expected_picture(blank_screen(), console_font())
        for name, source, image in cases:
            with self.subTest(name):
                self.ok("decode", source, *image, "-o", self.path("decoded.bin"))
                decoded = self.read("decoded.bin")
                self.ok("render", source, *image, "-o", self.path("out.png"))
                _, _, rows = read_png(self.path("out.png"))
                self.assertEqual(rows, expected_picture(decoded, console_font()))
                self.assertNotEqual(rows, blank_picture)

    def test_gzipped_font_option(self):
        glyphs = [bytes([code]) * GLYPH_ROWS for code in range(256)]
        font = self.write("font.psf.gz", gzip.compress(psf_file(glyphs, mode=1) + b"\0" * 4096))
        screen = bytearray(random.Random(4).randbytes(ROWS * COLUMNS * 2))
        _, _, rows = self.render(screen, "--font", font)
        self.assertEqual(rows, expected_picture(screen, glyphs))
        # The font from standard input, gzipped or not.
        screen_file = self.write("screen.bin", bytes(screen))
        for font_file in (font, self.write("font.psf", psf_file(glyphs, mode=1))):
            with self.subTest(font=font_file), open(font_file, "rb") as f:
                result = subprocess.run([TOOL, "render", screen_file, "--font", "-", "-o", self.path("in.png")],
                                        stdin=f, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read_png(self.path("in.png"))[2], expected_picture(screen, glyphs))
def screen_with(cells, attribute=0x07):
    """A blank screen in attribute with cells, (row, column, text, attribute) each, put on it."""
    screen = blank_screen(attribute)
    for row, column, text, cell_attribute in cells:
        put(screen, row, column, text, cell_attribute)
    return bytes(screen)


def sauce_record(comment_lines=0):
    """A SAUCE record whose every byte but the id and the comment count would show as text."""
    return b"SAUCE00" + b"T" * 97 + bytes([comment_lines]) + b"R" * 23


# The bytes the console acts on instead of showing them: the ANSI form writes characters
# as they are, so a block holding one of them cannot come back from its file.
CONSOLE_CONTROLS = {0x07, 0x08, 0x09, 0x0A, 0x0D, 0x1A, 0x1B}
SHOWN_CHARACTERS = [c for c in range(256) if c not in CONSOLE_CONTROLS]
ROUND_TRIP_SEEDS = 200


class AnsiFiles(ToolTestCase):
    """ANS files interpreted as ANSI.SYS shows them on a blank 80 x 25 colour page."""

    def decode_ans(self, data, name="in.ans", *options):
        source = self.write(name, data)
        self.ok("decode", source, *options, "-o", self.path("decoded"))
        return self.read("decoded")

    def assert_decodes_to(self, data, expected):
        decoded = self.decode_ans(data)
        differing = [(i // 2 // COLUMNS, i // 2 % COLUMNS) for i in range(0, len(expected), 2)
                     if decoded[i:i + 2] != expected[i:i + 2]]
        self.assertEqual(differing, [], "cells (row, column) that differ")

    def random_screen(self, generator):
        """Runs of characters in attributes from a palette of 1 to 256, so that blocks of
        every complexity come out."""
        palette = generator.sample(range(256), generator.randint(1, 256))
        screen = bytearray()
        while len(screen) < ROWS * COLUMNS * 2:
            attribute = generator.choice(palette)
            for _ in range(generator.randint(1, 12)):
                screen += bytes((generator.choice(SHOWN_CHARACTERS), attribute))
        return screen[:ROWS * COLUMNS * 2]

    def test_every_file_the_encoder_makes_decodes_to_its_block(self):
        generator = random.Random(9)
        attributes_seen = set()
        decoded_blocks = 0
        for seed in range(ROUND_TRIP_SEEDS):
            screen = self.random_screen(generator)
            top, bottom = sorted(generator.randrange(ROWS) for _ in range(2))
            left, right = sorted(generator.randrange(COLUMNS) for _ in range(2))
            screen_file = self.write("screen.bin", bytes(screen))
            encoded = self.run_tool("encode", "--screen", screen_file, "--format", "ans", "--block",
                                    f"{top},{left},{bottom},{right}", "-o", self.path("block.ans"))
            if encoded.returncode == 1 and b"too complex" in encoded.stderr:
                continue
            self.assertEqual(encoded.returncode, 0, encoded.stderr)
            with self.subTest(seed=seed, block=(top, left, bottom, right)):
                expected = blank_screen()
                for row in range(top, bottom + 1):
                    start = (row * COLUMNS + left) * 2
                    end = (row * COLUMNS + right + 1) * 2
                    expected[start:end] = screen[start:end]
                    attributes_seen.update(screen[start + 1:end:2])
                self.ok("decode", self.path("block.ans"), "-o", self.path("decoded"))
                self.assertEqual(self.read("decoded"), bytes(expected))
                decoded_blocks += 1
        self.assertGreater(decoded_blocks, ROUND_TRIP_SEEDS // 2)
        self.assertEqual(attributes_seen, set(range(256)))

    def test_sequences(self):
        cases = [
            ("text at the top-left", b"ab", [(0, 0, b"ab", 0x07)]),
            ("CR", b"abc\rX", [(0, 0, b"Xbc", 0x07)]),
            ("LF keeps the column", b"ab\ncd", [(0, 0, b"ab", 0x07), (1, 2, b"cd", 0x07)]),
            ("BS, not past column 0", b"\x08ab\x08X", [(0, 0, b"aX", 0x07)]),
            ("TAB to the next eighth column", b"a\tb\x1b[44m\tc", [(0, 0, b"a", 0x07), (0, 8, b"b", 0x07),
                                                                 (0, 9, b"       c", 0x17)]),
            ("TAB across the right edge", b"\x1b[1;77H\tq", [(1, 0, b"q", 0x07)]),
            ("BEL draws nothing", b"a\x07b", [(0, 0, b"ab", 0x07)]),
            ("other control bytes are glyphs", b"\x00\x01\x1f\x7f\xff", [(0, 0, b"\x00\x01\x1f\x7f\xff", 0x07)]),
            ("CUP, H and f, missing and 0 as 1", b"\x1b[3;5Ha\x1b[;2fb\x1b[4Hc\x1b[0;0Hd",
             [(2, 4, b"a", 0x07), (0, 0, b"db", 0x07), (3, 0, b"c", 0x07)]),
            ("CUP clamped to the page", b"\x1b[=7l\x1b[30;90Hz\x1b[2;99999999999fy",
             [(24, 79, b"z", 0x07), (1, 79, b"y", 0x07)]),
            ("CUU, CUD, CUF, CUB, counts 0 and missing as 1, clamped",
             b"\x1b[5;5H\x1b[2Aa\x1b[Bb\x1b[0Cc\x1b[2Dd\x1b[99Ae\x1b[99Df\x1b[99Bg",
             [(2, 4, b"a", 0x07), (3, 5, b"bdc", 0x07), (0, 7, b"e", 0x07), (0, 0, b"f", 0x07),
              (24, 1, b"g", 0x07)]),
            ("save and restore", b"\x1b[5;5H\x1b[sab\x1b[10;10Hc\x1b[uX", [(4, 4, b"Xb", 0x07), (9, 9, b"c", 0x07)]),
            ("restore with nothing saved", b"ab\x1b[uc", [(0, 0, b"cb", 0x07)]),
            ("K from the cursor to the row's end", b"0123456789\x1b[1;4H\x1b[41m\x1b[K\x1b[2;3H\x1b[2K",
             [(0, 0, b"012", 0x07), (0, 3, b" " * 77, 0x47), (1, 2, b" " * 78, 0x47)]),
            ("m codes", b"\x1b[1ma\x1b[5mb\x1b[0mc\x1b[31;44md\x1b[7me\x1b[0;32;8mf\x1b[mg\x1b[1;5;36;41;4mh"
                        b"\x1b[;35mi\x1b[39;22;47mj",
             [(0, 0, b"ab", 0x0F), (0, 1, b"b", 0x8F), (0, 2, b"c", 0x07), (0, 3, b"d", 0x14), (0, 4, b"e", 0x70),
              (0, 5, b"f", 0x00), (0, 6, b"g", 0x07), (0, 7, b"h", 0xCB), (0, 8, b"i", 0x05), (0, 9, b"j", 0x75)]),
            ("every colour number", b"".join(b"\x1b[%d;%dm%d" % (30 + n, 47 - n, n) for n in range(8)),
             [(0, n, b"%d" % n, [0, 4, 2, 6, 1, 5, 3, 7][n] | [0, 4, 2, 6, 1, 5, 3, 7][7 - n] << 4)
              for n in range(8)]),
            ("reverse drops bold and blink, colours change it", b"\x1b[1;5;7ma\x1b[31mb",
             [(0, 0, b"a", 0x70), (0, 1, b"b", 0x74)]),
            ("concealed takes the background's colour", b"\x1b[1;5;33;44;8mx", [(0, 0, b"x", 0x91)]),
            ("wrap at the right edge by default", b"\x1b[1;79Habc", [(0, 78, b"ab", 0x07), (1, 0, b"c", 0x07)]),
            ("=7l: no wrap, the last column written over", b"\x1b[=7l\x1b[1;79Habc", [(0, 78, b"ac", 0x07)]),
            ("=7h and ?7h wrap again", b"\x1b[=7l\x1b[=7h\x1b[1;80Hab\x1b[=7l\x1b[?7h\x1b[3;80Hcd",
             [(0, 79, b"a", 0x07), (1, 0, b"b", 0x07), (2, 79, b"c", 0x07), (3, 0, b"d", 0x07)]),
            ("other sequences skipped whole",
             b"a\x1b[12;13rb\x1b[=3hc\x1b[2;\x01;5Hd\x1b[0;\"d;ir\";13pe\x1b[6nf\x1b[=7;1lg\x1b[?25lh",
             [(0, 0, b"abcdefgh", 0x07)]),
            ("an escape without [ dropped with the byte after it", b"a\x1bXb\x1b\x1b[5;5Hc",
             [(0, 0, b"ab[5;5Hc", 0x07)]),
            ("1Ah ends the text", b"ab\x1acd", [(0, 0, b"ab", 0x07)]),
            ("1Ah ends the text inside a sequence", b"a\x1b[3\x1a;4Hb", [(0, 0, b"a", 0x07)]),
        ]
        for name, data, cells in cases:
            with self.subTest(name):
                self.assert_decodes_to(data, screen_with(cells))

    def test_J_clears_the_page_in_the_attribute_and_homes_the_cursor(self):
        for parameter in (b"2", b"", b"0", b"1"):
            with self.subTest(parameter=parameter):
                self.assert_decodes_to(b"ab\x1b[5;5H\x1b[44m\x1b[" + parameter + b"Jc",
                                       screen_with([(0, 0, b"c", 0x17)], attribute=0x17))

    def test_text_past_the_last_row_goes_on_down_the_page(self):
        """The screen is the page's last 25 rows, scrolled down it; a screen file keeps the
        page's first screen, and says so."""
        lines = ESC + b"[44m" + b"\r\n".join(b"line%02d" % i for i in range(30))
        cases = [
            ("LF at the last row", lines, 30, [(i, 0, b"line%02d" % i, 0x17) for i in range(ROWS)]),
            ("wrap at the bottom-right corner", b"top\x1b[25;79HYZ!", 26, [(0, 0, b"top", 0x07), (24, 78, b"YZ", 0x07)]),
            ("no scroll without wrap", b"top\x1b[=7l\x1b[25;79HYZ!", 25, [(0, 0, b"top", 0x07), (24, 78, b"Y!", 0x07)]),
            ("CUD stops at the last row", b"top\x1b[25;1Ha\x1b[5Bb", 25, [(0, 0, b"top", 0x07), (24, 0, b"ab", 0x07)]),
            ("a line end after the last row adds none", b"\r\n".join(b"%02d" % i for i in range(25)) + b"\r\n", 25,
             [(i, 0, b"%02d" % i, 0x07) for i in range(ROWS)]),
        ]
        for name, data, rows, cells in cases:
            with self.subTest(name):
                source = self.write("in.ans", data)
                result = self.run_tool("decode", source, "-o", self.path("decoded"))
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(self.read("decoded"), screen_with(cells))
                told = b"panoclip: %s shows a page of 80 x %d cells; its first screen, 80 x 25, is taken\n" % (
                    source.encode(), rows)
                self.assertEqual(result.stderr, told if rows > ROWS else b"")
                self.assertEqual(self.ok("decode", source, "--text").count(b"\n"), rows)

    def test_a_sauce_record_is_not_shown(self):
        art = ESC + b"[31mhi"
        comments = b"COMNT" + b"C" * 128
        cases = [
            ("after 1Ah", art + b"\x1a" + sauce_record()),
            ("without 1Ah", art + sauce_record()),
            ("with comment lines, without 1Ah", art + comments + sauce_record(comment_lines=2)),
        ]
        for name, data in cases:
            with self.subTest(name):
                self.assert_decodes_to(data, screen_with([(0, 0, b"hi", 0x04)]))
        with self.subTest("SAUCE elsewhere is text"):
            self.assert_decodes_to(art + b"SAUCE", screen_with([(0, 0, b"hiSAUCE", 0x04)]))

    def test_sequences_cut_off_at_the_end_of_the_file(self):
        for ending in (ESC, ESC + b"[", ESC + b"[3", ESC + b"[3;", ESC + b"[=7", ESC + b"[0;\"di", ESC + b"[44"):
            with self.subTest(ending=ending):
                self.assert_decodes_to(b"ab" + ending, screen_with([(0, 0, b"ab", 0x07)]))

    def test_taken_as_ans_by_extension_in_any_case_or_by_format(self):
        data = ESC + b"[1;33mok"
        expected = screen_with([(0, 0, b"ok", 0x0E)])
        for name, options in (("ART.ANS", []), ("art.Ans", []), ("art.txt", ["--format", "ans"]),
                              ("art.cmp", ["--format", "ans", "--image", "1"])):
            with self.subTest(name=name, options=options):
                self.assertEqual(self.decode_ans(data, name, *options), expected)
        result = self.run_tool("decode", self.path("art.txt"), "-o", self.path("decoded"))
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"art.txt: not a CMP, COM, ANS or screen file; give --format ans or --format asc", result.stderr)

    def test_the_longest_file_is_read_whole(self):
        """A megabyte of text runs on down the page past its last row, which is full."""
        result = self.run_tool("decode", self.write("long.txt", b"x" * (1 << 20)), "--format", "ans", "--text")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, (b"x" * COLUMNS + b"\n") * 4000)
        self.assertIn(b"long.txt runs on past 4000 rows; the first 4000 are shown\n", result.stderr)


def character_sauce(file_type, width, flags):
    """The SAUCE record of a character file: ASCII (file type 0) or ANSI (1), `width`
    columns, and its flags (bit 0: iCE colours)."""
    return (b"SAUCE00" + b"T" * 87 + bytes([1, file_type]) + width.to_bytes(2, "little") + b"\0" * 6 +
            bytes([0, flags]) + b"F" * 22)


def console_font_of(code_page):
    """The glyphs of console-data's 8 x 16 font of the code page."""
    name = "default8x16" if code_page == 437 else f"cp{code_page}-8x16"
    with gzip.open(f"/usr/share/consolefonts/{name}.psf.gz") as f:
        return psf_glyphs(f.read())


class WholePages(ToolTestCase):
    """ANS and ASC files taller or wider than a screen, shown whole as their SAUCE
    records say; a screen file keeps their first screen."""

    def setUp(self):
        super().setUp()
        rows = b"".join(b"\x1b[%d;3%dmrow %02d \xdb\r\n" % (i % 2, i % 8, i) for i in range(50))
        self.ice_art = self.write("tall.ans", rows + b"\x1b[5;44;33mbright\x1a" + character_sauce(1, 100, 0x01))
        self.lines = self.write("lines.asc", b"".join(b"line %02d\r\n" % i for i in range(28)) +
                                b"\x1a" + character_sauce(0, 80, 0))
        self.short = self.write("short.ans", b"\x1b[2J\x1b[31mshort")

    def page(self, source, *options):
        """The picture of the page: its width, its height and its rows of pixels."""
        self.ok("render", source, *options, "-o", self.path("page.png"))
        return read_png(self.path("page.png"))

    def test_pictures_of_every_row(self):
        cases = [("50 rows of 100 columns", self.ice_art, 100 * 8, 51 * GLYPH_ROWS),
                 ("28 lines, the record and its 1Ah not drawn", self.lines, 640, 28 * GLYPH_ROWS),
                 ("a screen at most", self.short, 640, 400)]
        for name, source, width, height in cases:
            with self.subTest(name):
                self.assertEqual(self.page(source)[:2], (width, height))
        text = self.ok("decode", self.lines, "--text").decode()
        self.assertEqual(text.split("\n")[:-1], [("line %02d" % i).ljust(COLUMNS) for i in range(28)])
        # Every pixel of the ASC page, as its cells in the console's font draw it.
        page = bytearray(b" \x07" * COLUMNS * 28)
        for i in range(28):
            put(page, i, 0, b"line %02d" % i, 0x07)
        self.assertEqual(self.page(self.lines)[2], expected_picture(page, console_font()))

    def test_ice_colours_as_the_record_says_unless_told(self):
        """The last row's cells in 9Eh: a bright blue background, or blue where bit 7 blinks."""
        bright, plain = VGA_COLOURS[0x09], VGA_COLOURS[0x01]
        for options, background in (([], bright), (["--blink"], plain), (["--ice"], bright)):
            with self.subTest(options=options):
                _, _, rows = self.page(self.ice_art, *options)
                self.assertEqual(rows[50 * GLYPH_ROWS][7], background)
        colour = self.ok("decode", self.ice_art, "--text", "--colour")
        self.assertNotIn(b";5m", colour)
        self.assertIn(b"48;2;85;85;255mbright", colour)
        for options, style in (([], b".a9e{color:#ff5;background:#55f}"), (["--blink"], b".a9e{color:#ff5;background:#00a}")):
            with self.subTest(html=options):
                self.ok("html", self.ice_art, *options, "-o", self.path("page.html"))
                self.assertIn(style, self.read("page.html"))

    def test_a_screen_file_keeps_the_first_screen_and_says_so(self):
        expected = screen_with([(i, 0, b"line %02d" % i, 0x07) for i in range(ROWS)])
        told = f"panoclip: {self.lines} shows a page of 80 x 28 cells; its first screen, 80 x 25, is taken\n".encode()
        cases = [("decode", ["decode", self.lines, "-o", self.path("first.bin")], "first.bin"),
                 ("decode --all", ["decode", self.lines, "--all", "-o", self.path("first-%d.bin")], "first-1.bin"),
                 ("encode --input", ["encode", "--input", self.lines, "--format", "cmp", "-o", self.path("first.cmp")],
                  None)]
        for name, args, out in cases:
            with self.subTest(name):
                result = self.run_tool(*args)
                self.assertEqual((result.returncode, result.stderr), (0, told))
                if out:
                    self.assertEqual(self.read(out), expected)
        self.ok("decode", self.path("first.cmp"), "-o", self.path("again.bin"))
        self.assertEqual(self.read("again.bin"), expected)
        short = self.run_tool("decode", self.short, "-o", self.path("short.bin"))
        self.assertEqual((short.returncode, short.stderr), (0, b""))

    def test_scaled_as_a_screen_is(self):
        """Each row as tall as a screen's on a monitor; a picture past 2**28 pixels refused."""
        # Rounded to the nearest row, as a cropped block's height is: 979.2 and 1101.6.
        cases = [(["--aspect"], 800, 979), (["--aspect", "--columns", "9"], 900, 1102),
                 (["--scale", "3"], 2400, 51 * GLYPH_ROWS * 3)]
        for options, width, height in cases:
            with self.subTest(options=options):
                self.assertEqual(self.page(self.ice_art, *options)[:2], (width, height))
        huge = self.write("huge.asc", b"\r\n".join(b"x" * 255 for _ in range(4000)) + b"\x1a" + character_sauce(0, 255, 0))
        self.write("existing", b"old content")
        self.expect_failure(1, ["render", huge, "--scale", "2", "--columns", "9", "-o", self.path("existing")],
                            b"the picture of %s would be 4590 x 128000 pixels, more than 268435456: give a smaller --scale"
                            % huge.encode())

    def test_crop_svg_and_the_png_of_a_page(self):
        """A page's block is the page: --crop draws it whole. Its SVG has every row, 16
        pixels each, as its PNG, which is of 4-bit pixels as a screen's is."""
        self.ok("render", self.ice_art, "-o", self.path("whole.png"))
        self.assertEqual(png_depth(self.path("whole.png")), 4)
        self.ok("render", self.ice_art, "--crop", "-o", self.path("crop.png"))
        self.assertEqual(self.read("crop.png"), self.read("whole.png"))
        self.ok("render", self.ice_art, "-o", self.path("page.svg"))
        self.ok("render", self.ice_art, "--crop", "-o", self.path("crop.svg"))
        self.assertEqual(self.read("crop.svg"), self.read("page.svg"))
        svg = read_svg(self.path("page.svg"))
        self.assertEqual((svg.get("width"), svg.get("height"), svg.get("viewBox")), ("800", "816", "0 0 800 816"))
        texts = svg.findall(f".//{SVG}text")
        rows = self.ok("decode", self.ice_art, "--text").decode().splitlines()
        self.assertEqual(len(rows), 51)
        self.assertEqual([t.text for t in texts], [row.rstrip(" ") for row in rows])
        self.assertEqual(texts[-1].get("y"), str(50 * GLYPH_ROWS + TEXT_BASELINE))
        self.assertEqual(texts[-1].text, "bright")
        # The full block at the end of each of the 50 rows, a glyph placed at its cell.
        blocks = sorted(int(u.get("y")) for u in svg.findall(f".//{SVG}use") if u.get(XLINK_HREF) == "#g219")
        self.assertEqual(blocks, [row * GLYPH_ROWS for row in range(50)])
        self.ok("render", self.ice_art, "--aspect", "-o", self.path("aspect.svg"))
        self.assertEqual(read_svg(self.path("aspect.svg")).get("height"),
                         str(self.page(self.ice_art, "--aspect")[1]), "stretched as the PNG")

    def test_a_page_through_the_spool_and_the_names_beside_it(self):
        """html and --all into a folder keep the page, its iCE flag and its notes while
        they wait for the file's end; files alone and the names without -o as for a
        screen."""
        self.ok("render", self.ice_art, "-o", self.path("one.png"))
        self.ok("render", self.ice_art, "--all", "-o", self.path("all/"))
        self.assertEqual(self.read("all/tall-001.png"), self.read("one.png"))
        piped = subprocess.run([TOOL, "html", "-", "--format", "ans", "-o", "-"], input=self.read("tall.ans"),
                               capture_output=True, timeout=30)
        self.assertEqual((piped.returncode, piped.stderr), (0, b""))
        self.assertIn(b"row 49 \xe2\x96\x88", piped.stdout)
        self.assertIn(b".a9e{color:#ff5;background:#55f}", piped.stdout)
        long = self.write("long.asc", b"x\r\n" * 4001)
        told = f"panoclip: {long} runs on past 4000 rows; the first 4000 are shown\n".encode()
        for args in (["html", long, "-o", self.path("long.html")], ["render", long, "--all", "-o", self.path("long/")]):
            with self.subTest(args[0]):
                result = self.run_tool(*args)
                self.assertEqual((result.returncode, result.stderr), (0, told))
        self.assertEqual(read_png(self.path("long/long-001.png"))[:2], (640, 4000 * GLYPH_ROWS))
        alone = subprocess.run([TOOL, "tall.ans", "lines.asc"], capture_output=True, cwd=self.folder.name, timeout=30)
        self.assertEqual((alone.returncode, alone.stdout, alone.stderr),
                         (0, b"tall.ans: 1 picture in tall\nlines.asc: 1 picture in lines\n", b""))
        self.assertEqual(self.read("tall/tall-001.png"), self.read("one.png"))
        for args, name in ((["render", "lines.asc"], "lines.png"), (["render", "tall.ans", "--output-format", "svg"],
                                                                      "tall.svg"), (["html", "tall.ans"], "tall.html")):
            with self.subTest(name):
                result = subprocess.run([TOOL, *args], capture_output=True, cwd=self.folder.name, timeout=30)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                self.ok(args[0], self.path(args[1]), *args[2:], "-o", self.path("with-o"))
                self.assertEqual(self.read(name), self.read("with-o"))
        self.assertEqual(read_png(self.path("lines.png"))[:2], (640, 28 * GLYPH_ROWS))

    def test_info_lists_the_page(self):
        self.assertIn(b"    1  0,0,50,99     0,0", self.ok("info", self.ice_art))


# The code pages that --codepage is tested with: Python's codecs of them are the oracle.
CODE_PAGES = [437, 850, 852, 857, 860, 863, 865, 866]
FONT_CODE_PAGES = [437, 850, 857, 865, 866]


def code_page_glyph(code_page, code, cp437_controls):
    """The text of a code: a control code's CP437 glyph, else its character in the code
    page, U+FFFD where it has none."""
    if code < 0x20 or code == 0x7F:
        return cp437_controls[code]
    try:
        return bytes([code]).decode(f"cp{code_page}")
    except UnicodeDecodeError:
        return "\ufffd"


class CodePages(ToolTestCase):
    """Screens of other DOS code pages: their text through the system's converter, and
    their pictures in console-data's fonts of those code pages."""

    def setUp(self):
        super().setUp()
        screen = bytearray(b"".join(bytes([code, 0x07]) for code in range(256)) * (ROWS * COLUMNS // 256 + 1))
        self.screen = self.write("codes.bin", bytes(screen[:ROWS * COLUMNS * 2]))
        text = self.ok("decode", self.screen, "--text").decode()
        self.cp437_controls = {code: text.replace("\n", "")[code] for code in list(range(0x20)) + [0x7F]}

    def test_text_in_each_code_page(self):
        for code_page in CODE_PAGES:
            with self.subTest(code_page=code_page):
                text = self.ok("decode", self.screen, "--text", "--codepage", str(code_page)).decode().replace("\n", "")
                expected = [code_page_glyph(code_page, code, self.cp437_controls) for code in range(256)]
                self.assertEqual(list(text[:256]), expected)
                page = self.ok("html", self.screen, "--codepage", str(code_page), "-o", "-").decode().replace("\n", "")
                self.assertIn(html.escape("".join(expected), quote=False), page)
        self.assertEqual(self.ok("decode", self.screen, "--text", "--codepage", "437"), self.ok("decode", self.screen, "--text"))

    def test_pictures_in_the_code_pages_font(self):
        for code_page in FONT_CODE_PAGES:
            with self.subTest(code_page=code_page):
                if not os.path.exists(CONSOLE_FONT):
                    self.skipTest("no console-data")
                self.ok("render", self.screen, "--codepage", str(code_page), "-o", self.path("out.png"))
                screen = self.read("codes.bin")
                self.assertEqual(read_png(self.path("out.png"))[2], expected_picture(screen, console_font_of(code_page)))
        # A font given is drawn whatever the code page.
        glyphs = [bytes([code]) * GLYPH_ROWS for code in range(256)]
        font = self.write("font.psf", psf_file(glyphs))
        self.ok("render", self.screen, "--codepage", "852", "--font", font, "-o", self.path("given.png"))
        self.assertEqual(read_png(self.path("given.png"))[2], expected_picture(self.read("codes.bin"), glyphs))

    def test_svg_in_the_code_page(self):
        """The SVG's text in the code page's characters, its glyphs from its font."""
        for code_page in FONT_CODE_PAGES:
            with self.subTest(code_page=code_page):
                self.ok("render", self.screen, "--codepage", str(code_page), "-o", self.path("out.svg"))
                texts = [t.text for t in read_svg(self.path("out.svg")).findall(f".//{SVG}text")]
                rows = self.ok("decode", self.screen, "--text", "--codepage", str(code_page)).decode().splitlines()
                self.assertEqual(texts, [row.rstrip(" ") for row in rows])
                if not os.path.exists(CONSOLE_FONT):
                    continue
                # The same shapes as console-data's font of the code page draws.
                name = "default8x16" if code_page == 437 else f"cp{code_page}-8x16"
                font = f"/usr/share/consolefonts/{name}.psf.gz"
                self.ok("render", self.screen, "--codepage", str(code_page), "--font", font, "-o", self.path("font.svg"))
                self.assertEqual(self.read("out.svg"), self.read("font.svg"))
        self.ok("render", self.screen, "-o", self.path("437.svg"))
        self.assertNotEqual(self.read("437.svg"), self.read("out.svg"))

    def test_failures(self):
        self.write("existing", b"old content")
        existing = self.path("existing")
        cases = [("no font built in", ["render", self.screen, "--codepage", "852", "-o", existing],
                  b"no font of code page 852 is built in (only of 437, 850, 857, 865 and 866): give one with --font"),
                 ("not a DOS code page", ["decode", self.screen, "--text", "--codepage", "65001"],
                  b"--codepage takes a DOS code page (437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865,"
                  b" 866 and 869), not 65001"),
                 ("not a number", ["html", self.screen, "--codepage", "cp850", "-o", existing], b"not cp850"),
                 ("a screen file keeps the codes", ["decode", self.screen, "--codepage", "850", "-o", existing],
                  b"--codepage needs --text")]
        for name, args, message in cases:
            with self.subTest(name):
                self.expect_failure(2, args, message)


class WholeFiles(ToolTestCase):
    """info, --all, encode --input, ASC files and standard input as inputs."""

    BLOCKS = [("0,0,24,79", "0,0"), ("3,10,12,49", "10,30"), ("20,0,24,79", "0,0")]

    def setUp(self):
        super().setUp()
        screen = blank_screen()
        for row in range(ROWS):
            put(screen, row, 0, bytes(32 + (row * 7 + i) % 90 for i in range(COLUMNS)), 0x10 + row % 7 * 0x11)
        self.screen = bytes(screen)
        self.screen_file = self.write("screen.bin", self.screen)
        for block, at in self.BLOCKS:
            self.ok("encode", "--screen", self.screen_file, "--format", "cmp", "--block", block, "--at", at, "--append",
                    "-o", self.path("three.cmp"))
        self.three = self.read("three.cmp")
        self.write("existing", b"old content")

    def images(self, data=None):
        """The images of a CMP file, as (start, length)."""
        data = self.three if data is None else data
        found, at = [], 0
        while at < len(data):
            length = struct.unpack("<H", data[at + 2:at + 4])[0]
            found.append((at, length))
            at += length
        return found

    def info(self, source, *options, code=0):
        result = self.run_tool("info", source, *options, "--json")
        self.assertEqual(result.returncode, code, result.stderr)
        return json.loads(result.stdout)

    def test_info_lists_every_image(self):
        listed = self.info(self.path("three.cmp"))
        self.assertEqual(listed["kind"], "cmp")
        expected = [{"number": 1, "block": [0, 0, 24, 79], "at": [0, 0], "damaged": False},
                    {"number": 2, "block": [10, 30, 19, 69], "at": [10, 30], "damaged": False},
                    {"number": 3, "block": [0, 0, 4, 79], "at": [0, 0], "damaged": False}]
        self.assertEqual([{k: v for k, v in image.items() if k != "bytes"} for image in listed["images"]], expected)
        self.assertEqual([image["bytes"] for image in listed["images"]], [length for _, length in self.images()])
        text = self.ok("info", self.path("three.cmp")).decode()
        self.assertEqual(text.splitlines()[0], self.path("three.cmp") + ": CMP file, 3 images")
        self.assertRegex(text.splitlines()[3], r"^ +2  10,30,19,69 +10,30 +\d+$")

    def test_info_names_a_damaged_image_and_goes_on(self):
        (first, _), (second, length), _ = self.images()
        bad_stream = bytearray(self.three)
        bad_stream[second + 8] ^= 0x40  # the first record of image 2 no longer decodes to its block
        cut = self.three[:-1]
        cases = [("a stream that does not decode", bytes(bad_stream), [False, True, False], [True] * 3),
                 ("a last image cut short", cut, [False, False, True], [True, True, False])]
        for name, data, damaged, known in cases:
            with self.subTest(name):
                listed = self.info(self.write("damaged.cmp", data), code=1)
                self.assertEqual([image["damaged"] for image in listed["images"]], damaged)
                self.assertEqual([image["block"] is not None for image in listed["images"]], known)
                result = self.run_tool("info", self.path("damaged.cmp"))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, b"panoclip: " + self.path("damaged.cmp").encode() + b": 1 damaged image\n")
                self.assertIn(b"damaged: ", result.stdout)

    def test_info_json_is_utf8_whatever_the_name(self):
        name = os.path.join(os.fsencode(self.folder.name), b"big\xff.asc")
        with open(name, "wb") as f:
            f.write(b"x" * ((1 << 20) + 1))
        result = subprocess.run([TOOL, "info", name, "--json"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=30)
        self.assertEqual(result.returncode, 1, result.stderr)
        damage = json.loads(result.stdout.decode("utf-8"))["images"][0]["damage"]
        self.assertIn("big\ufffd.asc is longer than 1048576 bytes", damage)

    def test_info_of_each_kind(self):
        self.ok("encode", "--screen", self.screen_file, "--format", "com", "--block", "2,5,4,9", "--at", "7,8",
                "-o", self.path("block.com"))
        self.write("art.ans", ESC + b"[31mhi")
        self.write("notes.asc", b"hello\r\n")
        self.write("notes.txt", b"hello\r\n")
        cases = [("self-display file", "block.com", [], "com", [7, 8, 9, 12]),
                 ("ANS file", "art.ans", [], "ans", [0, 0, 24, 79]),
                 ("ASC file", "notes.asc", [], "asc", [0, 0, 24, 79]),
                 ("ASC file by --format", "notes.txt", ["--format", "ASC"], "asc", [0, 0, 24, 79]),
                 ("screen file", "screen.bin", [], "screen", [0, 0, 24, 79])]
        for name, source, options, kind, block in cases:
            with self.subTest(name):
                listed = self.info(self.path(source), *options)
                self.assertEqual(listed, {"kind": kind, "images": [
                    {"number": 1, "block": block, "at": block[:2], "bytes": len(self.read(source)), "damaged": False}]})

    def test_info_failures(self):
        self.write("notes.txt", b"hello\r\n")
        self.write("empty.cmp", b"")
        self.write("TOOL.COM", b"\xb4\x4c\xcd\x21" + b"\x90" * 300)
        self.write("tool.exe", b"MZ\x90\x00" + b"\x00" * 300)
        dos_program = b": a DOS program, but not a self-display file that PANOCLIP saved\n"
        cases = [("a file the tool cannot tell", ["info", self.path("notes.txt")], 1,
                  b"notes.txt: not a CMP, COM, ANS or screen file; give --format ans or --format asc to read it as such"),
                 ("an empty file", ["info", self.path("empty.cmp")], 1, b"empty.cmp: an empty file, which holds no screen"),
                 ("a COM program of another kind", ["info", self.path("TOOL.COM")], 1, b"TOOL.COM" + dos_program),
                 ("an EXE program", ["info", self.path("tool.exe")], 1, b"tool.exe" + dos_program),
                 ("no such file", ["info", self.path("nothing")], 2, b"No such file"),
                 ("two files", ["info", self.path("three.cmp"), self.path("three.cmp")], 2, b"one FILE")]
        for name, args, code, message in cases:
            with self.subTest(name):
                self.expect_failure(code, args, message)

    def test_all_writes_a_file_for_each_image(self):
        os.mkdir(self.path("pictures"))
        cases = [("render", "snap-%03d.png", ["snap-001.png", "snap-002.png", "snap-003.png"]),
                 ("render", "pictures/", ["pictures/three-001.png", "pictures/three-002.png", "pictures/three-003.png"]),
                 ("decode", "pictures", ["pictures/three-001.bin", "pictures/three-002.bin", "pictures/three-003.bin"]),
                 ("render", "made/", ["made/three-001.png", "made/three-002.png", "made/three-003.png"]),
                 ("decode", "%%%d.bin", ["%1.bin", "%2.bin", "%3.bin"]),
                 ("decode", "s%2d", ["s 1", "s 2", "s 3"])]
        for command, out, names in cases:
            with self.subTest(command=command, out=out):
                self.ok(command, self.path("three.cmp"), "--all", "-o", self.path(out))
                for number, name in enumerate(names, 1):
                    self.ok(command, self.path("three.cmp"), "--image", str(number), "-o", self.path("one"))
                    self.assertEqual(self.read(name), self.read("one"), name)

    def test_all_of_more_images_than_are_made_together_keeps_their_order(self):
        order = [(number * number + number // 7) % 3 for number in range(150)]
        self.write("many.cmp", b"".join(self.three[start:start + length]
                                        for start, length in (self.images()[image] for image in order)))
        os.mkdir(self.path("many"))
        for command, extension in (("render", "png"), ("decode", "bin")):
            with self.subTest(command):
                self.ok(command, self.path("many.cmp"), "--all", "-o", self.path("many/"))
                for number in range(1, len(order) + 1):
                    self.ok(command, self.path("many.cmp"), "--image", str(number), "-o", self.path("one"))
                    self.assertEqual(self.read(f"many/many-{number:03}.{extension}"), self.read("one"), number)

    def test_all_leaves_no_file_when_one_fails(self):
        cases = [("a new folder in a missing one", ["decode", self.path("three.cmp"), "--all", "-o",
                                                    self.path("missing/new/")], 1,
                  b"cannot make the folder " + self.path("missing/new").encode()),
                 ("a new folder where a file is", ["decode", self.path("three.cmp"), "--all", "-o",
                                                   self.path("existing/")], 1, b"cannot make the folder"),
                 ("no %d", ["decode", self.path("three.cmp"), "--all", "-o", self.path("s.bin")], 2, b"one %d"),
                 ("two of them", ["decode", self.path("three.cmp"), "--all", "-o", self.path("%d-%d")], 2, b"one %d"),
                 ("another conversion", ["decode", self.path("three.cmp"), "--all", "-o", self.path("%s")], 2,
                  b"one %d"),
                 ("with --image", ["render", self.path("three.cmp"), "--all", "--image", "2", "-o", self.path("%d")], 2,
                  b"exclude each other"),
                 ("with --text", ["decode", self.path("three.cmp"), "--all", "--text", "-o", self.path("%d")], 2,
                  b"--all writes screen files")]
        for name, args, code, message in cases:
            with self.subTest(name):
                self.expect_failure(code, args, message)

    def traced(self, *args, inject=None):
        """The tool run under strace: its result and its calls that put files on the disk
        or rename them, each as (call, the file of its first argument), in their order."""
        trace = self.path("trace")
        calls = "fsync,fdatasync,syncfs,rename,renameat,renameat2"
        faults = ["-e", f"inject={inject}:error=EIO"] if inject else []
        result = subprocess.run(["strace", "-f", "-y", "-qq", "-o", trace, "-e", f"trace={calls}", *faults, TOOL, *args],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        with open(trace) as f:
            lines = f.read().splitlines()
        os.remove(trace)
        made = [re.match(r"\d+ +(\w+)\((?:[^<,]*<([^>]*)>|\"([^\"]*)\")?", line) for line in lines]
        return result, [(m[1], m[2] or m[3]) for m in made if m]

    def test_all_puts_its_files_on_the_disk_with_one_sync_before_the_renames_and_one_after(self):
        os.mkdir(self.path("out"))
        for command in ("decode", "render"):
            with self.subTest(command):
                result, calls = self.traced(command, self.path("three.cmp"), "--all", "-o", self.path("out/"))
                self.assertEqual(result.returncode, 0, result.stderr)
                names = [call for call, _ in calls]
                self.assertEqual(names.count("syncfs"), 1, calls)
                renames = [i for i, name in enumerate(names) if name.startswith("rename")]
                self.assertEqual(len(renames), 3, calls)
                self.assertLess(names.index("syncfs"), renames[0], calls)
                # The folder, after the last rename; no file on its own.
                self.assertEqual(calls[renames[-1] + 1:], [("fsync", self.path("out"))], calls)

    def test_all_that_cannot_put_its_files_on_the_disk_says_so(self):
        os.mkdir(self.path("out"))
        self.write("out/three-001.bin", b"old content")
        command = ["decode", self.path("three.cmp"), "--all", "-o", self.path("out/")]
        # The files' data: nothing is renamed, the old file stays. The folder's names,
        # after the renames: the files are in place, and the failure is told all the same.
        cases = [("the files", "syncfs", ["three-001.bin"], b"old content"),
                 ("the folder", "fsync", ["three-001.bin", "three-002.bin", "three-003.bin"], None)]
        for name, call, left, first in cases:
            with self.subTest(name):
                result, _ = self.traced(*command, inject=call)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr, f"panoclip: cannot write {self.path('out/three-001.bin')}: "
                                                "Input/output error\n".encode())
                self.assertEqual(sorted(os.listdir(self.path("out"))), left)
                if first:
                    self.assertEqual(self.read("out/three-001.bin"), first)

    def test_padding_after_the_last_image_is_the_end(self):
        """As a transfer pads a file: 1Ah bytes to a 128-byte boundary and 50 more."""
        padding = b"\x1a" * (-len(self.three) % 128 + 50)
        padded = self.write("padded.cmp", self.three + padding)
        listed = self.info(padded)
        self.assertEqual((len(listed["images"]), listed["padding"]), (3, len(padding)))
        self.assertIn(f"then {len(padding)} bytes of 1Ah padding".encode(), self.ok("info", padded))
        self.assertEqual(self.info(self.path("three.cmp"))["padding"], 0)
        self.ok("render", padded, "--all", "-o", self.path("p-%d.png"))
        self.assertEqual(sorted(name for name in os.listdir(self.folder.name) if name.startswith("p-")),
                         ["p-1.png", "p-2.png", "p-3.png"])
        self.assertIn(b"Image 3", self.ok("html", padded, "-o", "-"))
        self.expect_failure(1, ["decode", padded, "--image", "4", "-o", self.path("existing")], b"the file holds 3")
        listed = self.info(self.write("junk.cmp", self.three + b"\x1a" * 10 + b"\x00"), code=1)
        self.assertEqual(listed["images"][3]["damage"], "no compressed screen signature")

    def test_every_image_that_decodes_is_written(self):
        (_, _), (second, _), _ = self.images()
        bad_stream = bytearray(self.three)
        bad_stream[second + 8] ^= 0x40
        cases = [("image 2's stream", bytes(bad_stream), [1, 3],
                  b"image 2: the compressed stream does not decode to the"),
                 ("image 3 cut short", self.three[:-1], [1, 2], b"image 3: a data length of")]
        for name, data, written, damage in cases:
            for command, extension in (("render", "png"), ("decode", "bin")):
                with self.subTest(name, command=command):
                    source = self.write("damaged.cmp", data)
                    os.mkdir(self.path("out"))
                    self.addCleanup(lambda: subprocess.run(["rm", "-rf", self.path("out")]))
                    result = self.run_tool(command, source, "--all", "-o", self.path("out/"))
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertEqual(result.stderr.splitlines(),
                                     [b"panoclip: " + source.encode() + b": " + damage + result.stderr.split(damage)[1]
                                      .split(b"\n")[0], b"panoclip: " + source.encode() +
                                      b": 1 damaged image, the others written"])
                    self.assertEqual(sorted(os.listdir(self.path("out"))),
                                     [f"damaged-{number:03}.{extension}" for number in written])
                    for number in written:
                        self.ok(command, source, "--image", str(number), "-o", self.path("one"))
                        self.assertEqual(self.read(f"out/damaged-{number:03}.{extension}"), self.read("one"))
                    single = self.run_tool(command, source, "--image", str(5 - sum(written) + 1), "-o",
                                           self.path("one"))
                    self.assertEqual(single.returncode, 1)
                    self.assertIn(source.encode() + b": " + damage, single.stderr)
                    subprocess.run(["rm", "-rf", self.path("out")])
            with self.subTest(name, command="html"):
                result = self.run_tool("html", source, "-o", self.path("page.html"))
                self.assertEqual(result.returncode, 1, result.stderr)
                page = self.read("page.html")
                self.assertEqual([f"Image {n}:".encode() in page for n in (1, 2, 3)],
                                 [n in written for n in (1, 2, 3)])
                missing = ({1, 2, 3} - set(written)).pop()
                self.assertIn(f"<p>Image {missing} cannot be shown: ".encode() + damage.split(b": ", 1)[1], page)

    def test_all_names_take_their_width_from_the_number_of_images(self):
        """In a folder of --all, and in the folder that files alone are drawn into."""
        image = self.three[self.images()[2][0]:]
        for count, width in ((999, 3), (1000, 4)):
            with self.subTest(count=count):
                folder = self.path(f"out{count}")
                os.mkdir(folder)
                self.ok("decode", self.write("many.cmp", image * count), "--all", "-o", folder)
                names = sorted(os.listdir(folder))
                self.assertEqual((len(names), names[0], names[-1]),
                                 (count, "many-" + "1".zfill(width) + ".bin", f"many-{count}.bin"))
            with self.subTest(count=count, files="alone"):
                self.ok(self.write(f"alone{count}.cmp", image * count))
                names = sorted(os.listdir(self.path(f"alone{count}")))
                self.assertEqual((len(names), names[0], names[-1]),
                                 (count, f"alone{count}-" + "1".zfill(width) + ".png", f"alone{count}-{count}.png"))

    def test_a_damaged_image_into_a_folder_made_for_the_series(self):
        """The folder is made for the images that decode, and not made when none does;
        files alone are drawn alike."""
        cut_short = self.write("cut.cmp", self.three[:-1])
        header_only = self.write("header.cmp", self.three[:5])
        cases = [("--all, image 3 cut short", ["render", cut_short, "--all", "-o", self.path("new/")], "new",
                  ["cut-001.png", "cut-002.png"], b"cut.cmp: 1 damaged image, the others written"),
                 ("--all, no image decodes", ["decode", header_only, "--all", "-o", self.path("none/")], "none", None,
                  b"header.cmp: 1 damaged image, and no other image"),
                 ("files alone, image 3 cut short", [cut_short], "cut", ["cut-001.png", "cut-002.png"],
                  b"cut.cmp: 1 damaged image, the others written"),
                 ("files alone, no image decodes", [header_only], "header", None,
                  b"header.cmp: 1 damaged image, and no other image")]
        for name, args, folder, written, told in cases:
            with self.subTest(name):
                result = self.run_tool(*args)
                self.assertEqual(result.returncode, 1, result.stderr)
                errors = result.stderr.splitlines()
                self.assertEqual(len(errors), 2, result.stderr)
                self.assertIn(b": image " + (b"3" if written else b"1") + b": ", errors[0])
                self.assertTrue(errors[1].endswith(told), result.stderr)
                if written is None:
                    self.assertFalse(os.path.exists(self.path(folder)), folder)
                    self.assertEqual(result.stdout, b"")
                else:
                    self.assertEqual(sorted(os.listdir(self.path(folder))), written)
                    subprocess.run(["rm", "-rf", self.path(folder)], check=True)

    def test_all_puts_the_folder_back_when_a_file_fails(self):
        """The third file, a hard-linked one, is written in place at the commit, where a
        limit on the size of files stops it; the first two are put back as they were."""
        blank = self.write("blank.bin", bytes(blank_screen()))
        for block in ("0,0,0,0", "0,0,0,0"):
            self.ok("encode", "--screen", blank, "--format", "cmp", "--block", block, "--append", "-o",
                    self.path("mixed.cmp"))
        with open(self.path("mixed.cmp"), "ab") as f:
            f.write(self.three[:self.images()[1][0]])
        replaced = self.write("s-1.png", b"old content")
        linked = self.write("s-3.png", b"linked content")
        os.link(linked, self.path("other name"))
        inode = os.stat(replaced).st_ino
        before = sorted(os.listdir(self.folder.name))

        def limit_to_3000_bytes():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (3000, 3000))

        result = self.run_tool("render", self.path("mixed.cmp"), "--all", "-o", self.path("s-%d.png"),
                               preexec_fn=limit_to_3000_bytes)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(b"s-3.png: File too large", result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder.name)), before)
        self.assertEqual((self.read("s-1.png"), os.stat(replaced).st_ino), (b"old content", inode))
        self.assertEqual((self.read("s-3.png"), self.read("other name")), (b"linked content", b"linked content"))
        self.ok("render", self.path("mixed.cmp"), "--all", "-o", self.path("s-%d.png"))
        self.assertEqual(self.read("other name"), self.read("s-3.png"))
        self.assertFalse([name for name in os.listdir(self.folder.name) if name.startswith(".panoclip")])

    def test_a_fifo_among_the_names_is_refused_at_once(self):
        os.mkfifo(self.path("s-2.bin"))
        self.expect_failure(1, ["decode", self.path("three.cmp"), "--all", "-o", self.path("s-%d.bin")],
                            b"s-2.bin: --all writes only files that it can put back")

    def test_encode_input_takes_the_image_and_its_block(self):
        shown = self.path("shown.bin")
        for number, (block, at) in enumerate(self.BLOCKS, 1):
            self.ok("decode", self.path("three.cmp"), "--image", str(number), "-o", shown)
            top, left, bottom, right = map(int, block.split(","))
            row, column = map(int, at.split(","))
            placed = f"{row},{column},{row + bottom - top},{column + right - left}"
            for form in ("asc", "ans", "cmp", "com"):
                with self.subTest(image=number, form=form):
                    self.ok("encode", "--input", self.path("three.cmp"), "--image", str(number), "--format", form,
                            "-o", self.path("from_image"))
                    self.ok("encode", "--screen", shown, "--block", placed, "--format", form, "-o", self.path("from_screen"))
                    self.assertEqual(self.read("from_image"), self.read("from_screen"))
            start, length = self.images()[number - 1]
            self.ok("encode", "--input", self.path("three.cmp"), "--image", str(number), "--format", "cmp",
                    "-o", self.path("again.cmp"))
            self.assertEqual(self.read("again.cmp"), self.three[start:start + length])
        self.ok("encode", "--input", self.path("three.cmp"), "--image", "2", "--format", "asc", "--block", "10,30,10,33",
                "-o", self.path("row.asc"))
        self.assertEqual(self.read("row.asc"), self.screen[(3 * COLUMNS + 10) * 2:(3 * COLUMNS + 14) * 2:2] + b"\r\n")
        self.ok("encode", "--input", self.path("three.cmp"), "--image", "2", "--format", "asc", "-o", self.path("2.asc"))
        self.assertEqual(self.read("2.asc").count(b"\r\n"), 10, "the block's rows, not the screen's 25")

    def test_encode_input_failures(self):
        cases = [("both inputs", ["--screen", self.screen_file, "--input", self.path("three.cmp")], b"give one of"),
                 ("no input", [], b"give one of"),
                 ("--image without --input", ["--screen", self.screen_file, "--image", "2"], b"--image needs --input"),
                 ("--input-format without --input", ["--screen", self.screen_file, "--input-format", "ans"],
                  b"needs --input"),
                 ("an unknown --input-format", ["--input", self.path("three.cmp"), "--input-format", "bin"],
                  b"--input-format takes ans or asc, not bin")]
        self.write("note.txt", b"hello\r\n")
        self.expect_failure(1, ["encode", "--input", self.path("note.txt"), "--format", "asc", "-o", self.path("existing")],
                            b"note.txt: not a CMP, COM, ANS or screen file; give --input-format ans or --input-format asc")
        for name, options, message in cases:
            with self.subTest(name):
                self.expect_failure(2, ["encode", *options, "--format", "asc", "-o", self.path("existing")], message)
        self.expect_failure(1, ["encode", "--input", self.path("three.cmp"), "--image", "4", "--format", "asc", "-o",
                                self.path("existing")], b"there is no image 4")

    def test_asc_files_are_read_as_a_console_shows_them(self):
        long_line = bytes(range(0x21, 0x21 + 90))
        cases = [("CR LF lines", b"ab\r\ncd\r\n", [(0, 0, b"ab", 0x07), (1, 0, b"cd", 0x07)]),
                 ("LF lines and a last line without one", b"ab\ncd", [(0, 0, b"ab", 0x07), (1, 0, b"cd", 0x07)]),
                 ("a CR elsewhere is a glyph", b"a\rb\r\n", [(0, 0, b"a\rb", 0x07)]),
                 ("past column 79 cut", long_line + b"\r\nx", [(0, 0, long_line[:COLUMNS], 0x07), (1, 0, b"x", 0x07)]),
                 ("past row 24 cut", b"".join(b"%02d\r\n" % i for i in range(30)),
                  [(i, 0, b"%02d" % i, 0x07) for i in range(ROWS)]),
                 ("control bytes and ESC are glyphs", b"\x1b[31m\x00\x1a\t", [(0, 0, b"\x1b[31m\x00\x1a\t", 0x07)])]
        for name, data, cells in cases:
            with self.subTest(name):
                self.ok("decode", self.write("in.asc", data), "-o", self.path("decoded"))
                self.assertEqual(self.read("decoded"), screen_with(cells))
        self.ok("encode", "--screen", self.screen_file, "--format", "asc", "--block", "0,0,24,79", "-o", self.path("S.ASC"))
        self.ok("decode", self.path("S.ASC"), "-o", self.path("decoded"))
        decoded = self.read("decoded")
        self.assertEqual((decoded[0::2], set(decoded[1::2])), (self.screen[0::2], {0x07}))

    def test_standard_input_as_any_input(self):
        stdin = self.path("three.cmp")
        cases = [("decode", ["decode", "-", "--image", "2", "-o", self.path("a")],
                  ["decode", stdin, "--image", "2", "-o", self.path("b")]),
                 ("render", ["render", "-", "-o", self.path("a")], ["render", stdin, "-o", self.path("b")]),
                 ("html", ["html", "-", "--title", "t", "-o", self.path("a")],
                  ["html", stdin, "--title", "t", "-o", self.path("b")]),
                 ("encode --input", ["encode", "--input", "-", "--image", "3", "--format", "ans", "-o", self.path("a")],
                  ["encode", "--input", stdin, "--image", "3", "--format", "ans", "-o", self.path("b")]),
                 ("render --all", ["render", "-", "--all", "-o", self.path("a%d")],
                  ["render", stdin, "--all", "-o", self.path("b%d")])]
        for name, from_stdin, from_file in cases:
            with self.subTest(name):
                with open(stdin, "rb") as f:
                    result = subprocess.run([TOOL, *from_stdin], stdin=f, stderr=subprocess.PIPE, timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.ok(*from_file)
                suffix = "1" if "--all" in from_file else ""
                self.assertEqual(self.read("a" + suffix), self.read("b" + suffix))
        with open(self.screen_file, "rb") as f:
            sizes = subprocess.run([TOOL, "sizes", "--screen", "-"], stdin=f, stdout=subprocess.PIPE, timeout=30)
        self.assertEqual(sizes.stdout, self.ok("sizes", "--screen", self.screen_file))
        empty = subprocess.run([TOOL, "info", "-"], stdin=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual((empty.returncode, empty.stderr.split(b":")[:2]), (1, [b"panoclip", b" standard input"]))

    def test_a_terminal_ends_once(self):
        """html reads its FILE once: from a terminal, what was typed up to its end."""
        terminal, tool_side = pty.openpty()
        page = self.path("page.html")
        tool = subprocess.Popen([TOOL, "html", "-", "--format", "asc", "--title", "t", "-o", page], stdin=tool_side,
                                stderr=subprocess.PIPE)
        os.close(tool_side)
        self.addCleanup(os.close, terminal)
        os.write(terminal, b"typed\n\x04")  # Ctrl-D at the start of a line: the end
        try:
            self.assertEqual(tool.wait(timeout=20), 0, tool.stderr.read())
        finally:
            tool.kill()
            tool.stderr.close()
        with open(page, "rb") as f:
            self.assertIn(b">typed ", f.read())


class CommandLine(ToolTestCase):
    """Options as users type them, and the help texts."""

    COMMANDS = ["encode", "sizes", "decode", "render", "html", "info"]

    def test_joined_values_and_formats_in_any_case(self):
        screen = self.write("screen.bin", bytes(worked_example_screen()))
        self.ok("encode", "--screen", screen, "--format", "cmp", "--block", "0,0,0,7", "-o", self.path("a.cmp"))
        self.ok("encode", f"--screen={screen}", "--format=CMP", "--block=0,0,0,7", "-o", self.path("b.cmp"))
        self.assertEqual(self.read("a.cmp"), self.read("b.cmp"))
        self.write("art.txt", ESC + b"[31mhi")
        self.ok("decode", self.path("art.txt"), "--format=Ans", "-o", self.path("a.bin"))
        self.ok("decode", self.path("art.txt"), "--format", "ANS", "-o", self.path("b.bin"))
        self.assertEqual(self.read("a.bin"), self.read("b.bin"))
        self.ok("encode", "--screen", screen, "--format", "cmp", "--append", "-o", self.path("a.cmp"))
        self.ok("decode", self.path("a.cmp"), "--image=2", "-o", self.path("c.bin"))
        self.write("existing", b"old content")
        for args, message in ((["decode", self.path("a.cmp"), "--text=yes"], b"--text takes no value"),
                              (["decode", self.path("a.cmp"), "--image=", "-o", self.path("existing")], b"--image takes"),
                              (["decode", self.path("a.cmp"), "--nothing=1", "--text"], b"unknown option --nothing")):
            with self.subTest(args=args):
                self.expect_failure(2, args, message)

    def test_help_texts(self):
        texts = {"": self.ok("--help")}
        for command in self.COMMANDS:
            with self.subTest(command):
                texts[command] = self.ok(command, "--help")
                self.assertEqual(self.ok("help", command), texts[command])
                self.assertTrue(texts[command].startswith(b"usage: panoclip " + command.encode()))
                self.assertIn(b"  " + command.encode() + b" ", texts[""])
                usage, _, options = texts[command].decode().partition("\n\n")
                for option in re.findall(r"^  (-[-a-z]+)", options, re.MULTILINE):
                    self.assertIn(option, usage, "the usage lines lack an option that the text describes")
        for command, text in texts.items():
            with self.subTest(command=command):
                self.assertEqual([line for line in text.decode().splitlines() if len(line) > 80], [])
        self.assertEqual(self.ok("help"), texts[""])
        self.assertEqual(self.run_tool("help", "snap").returncode, 2)

    def test_help_examples_run_as_written(self):
        examples = self.ok("--help").decode().split("\nexamples:\n")[1]
        commands = [re.split(r"\s{2,}", line.strip())[0].split() for line in examples.splitlines()
                    if line.startswith("  panoclip ")]
        self.assertGreaterEqual(len(commands), 5)
        screen = self.write("page.bin", bytes(worked_example_screen()))
        for block in ("0,0,24,79", "3,10,12,49"):
            self.ok("encode", "--screen", screen, "--format", "cmp", "--block", block, "--append", "-o",
                    self.path("SNAP00.CMP"))
        for command in commands:
            with self.subTest(" ".join(command)):
                result = subprocess.run([TOOL, *command[1:]], capture_output=True, cwd=self.folder.name, timeout=30)
                self.assertEqual(result.returncode, 0, result.stderr)
        for made in ("snap.png", "snap-1.png", "snap-2.png", "SNAP00/SNAP00-002.png", "snap.svg", "snaps.html",
                     "PAGE.COM"):
            self.assertGreater(os.path.getsize(self.path(made)), 0, made)


SVG = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
TEXT_BASELINE = 12


def read_svg(path):
    """The root element of an SVG picture, which must be well-formed XML."""
    return ElementTree.parse(path).getroot()


class Pictures(ToolTestCase):
    """The form of render's pictures, PNG or SVG; --crop; the names a command takes
    without -o; and panoclip FILE..., every image of each file as a picture beside it."""

    def setUp(self):
        super().setUp()
        screen = blank_screen()
        for row in range(ROWS):
            put(screen, row, 0, bytes((row * COLUMNS + i) % 256 for i in range(COLUMNS)), (row * 37) % 256)
        put(screen, 24, 60, b" " * 20, 0x07)  # a row that ends in blanks
        self.screen = bytes(screen)
        self.screen_file = self.write("screen.bin", self.screen)
        for block, at in (("0,0,24,79", "0,0"), ("3,10,12,49", "10,30")):
            self.ok("encode", "--screen", self.screen_file, "--format", "cmp", "--block", block, "--at", at, "--append",
                    "-o", self.path("SNAP00.CMP"))
        self.write("existing", b"old content")

    def run_here(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, cwd=self.folder.name, timeout=30)

    def test_the_form_follows_out_or_the_option(self):
        cases = [("x.svg", [], "svg"), ("x.SVG", [], "svg"), ("x.png", [], "png"), ("x", [], "png"),
                 ("x.png", ["--output-format", "svg"], "svg"), ("x.svg", ["--output-format=PNG"], "png"),
                 ("x.jpg", ["--output-format", "png"], "png")]
        for out, options, form in cases:
            with self.subTest(out=out, options=options):
                self.ok("render", self.screen_file, *options, "-o", self.path(out))
                data = self.read(out)
                self.assertEqual(data.startswith(b"\x89PNG"), form == "png")
                if form == "svg":
                    self.assertEqual(read_svg(self.path(out)).tag, SVG + "svg")
                os.remove(self.path(out))
        self.ok("render", self.path("SNAP00.CMP"), "--all", "--output-format", "svg", "-o", self.path("d.x/"))
        self.ok("render", self.path("SNAP00.CMP"), "--all", "-o", self.path("p.d/"))
        self.ok("render", self.path("SNAP00.CMP"), "--all", "-o", self.path("s-%d.svg"))
        self.assertEqual(sorted(os.listdir(self.path("d.x"))), ["SNAP00-001.svg", "SNAP00-002.svg"])
        self.assertEqual(sorted(os.listdir(self.path("p.d"))), ["SNAP00-001.png", "SNAP00-002.png"])
        self.assertEqual(self.read("s-2.svg"), self.read("d.x/SNAP00-002.svg"))

    def test_other_forms_are_refused(self):
        cases = [("another extension", ["-o", self.path("x.jpg")], b"not .jpg: name OUT .png or .svg"),
                 ("another form", ["--output-format", "gif", "-o", self.path("existing")],
                  b"--output-format takes png or svg, not gif"),
                 ("another extension for every image", ["--all", "-o", self.path("s-%d.bmp")], b"not .bmp")]
        for name, options, message in cases:
            with self.subTest(name):
                self.expect_failure(2, ["render", self.path("SNAP00.CMP"), *options], message)

    def test_svg_size_and_text(self):
        text_rows = self.ok("decode", self.screen_file, "--text").decode().splitlines()
        cases = [([], 640, 400, 640, 400, 8), (["--columns", "9"], 720, 400, 720, 400, 9),
                 (["--scale", "2", "--aspect"], 1280, 960, 640, 400, 8),
                 (["--columns", "9", "--scale", "3"], 2160, 1200, 720, 400, 9)]
        for options, width, height, view_width, view_height, cell in cases:
            with self.subTest(options=options):
                self.ok("render", self.screen_file, *options, "-o", self.path("s.svg"))
                svg = read_svg(self.path("s.svg"))
                self.assertEqual((svg.get("width"), svg.get("height"), svg.get("viewBox")),
                                 (str(width), str(height), f"0 0 {view_width} {view_height}"))
                texts = svg.findall(f".//{SVG}text")
                self.assertEqual([t.text for t in texts], [row.rstrip(" ") for row in text_rows])
                for row, text in enumerate(texts):
                    self.assertEqual(text.get("x").split(), [str(column * cell) for column in range(len(text.text))])
                    self.assertEqual(text.get("y"), str(row * GLYPH_ROWS + TEXT_BASELINE))
                # A glyph for each cell that draws one, each placed at its cell.
                uses = svg.findall(f".//{SVG}use")
                drawn = {"#g%d" % code for code in range(256) if any(console_font()[code])}
                cells = [(column * cell, row * GLYPH_ROWS) for row in range(ROWS) for column in range(COLUMNS)
                         if "#g%d" % self.screen[(row * COLUMNS + column) * 2] in drawn]
                self.assertEqual(sorted((int(u.get("x")), int(u.get("y"))) for u in uses), sorted(cells))

    def test_crop_draws_the_block_alone(self):
        self.ok("render", self.path("SNAP00.CMP"), "--image", "2", "-o", self.path("whole.png"))
        _, _, whole = read_png(self.path("whole.png"))
        # Image 2's block, rows 3-12 and columns 10-49, is shown at 10,30.
        self.ok("render", self.path("SNAP00.CMP"), "--image", "2", "--crop", "-o", self.path("block.png"))
        width, height, block = read_png(self.path("block.png"))
        self.assertEqual((width, height), (40 * 8, 10 * GLYPH_ROWS))
        self.assertEqual(block, [line[30 * 8:70 * 8] for line in whole[10 * GLYPH_ROWS:20 * GLYPH_ROWS]])
        cases = [(["--image", "1"], 640, 400), (["--image", "2", "--columns", "9"], 360, 160),
                 (["--image", "2", "--aspect"], 320, 192), (["--image", "2", "--columns", "9", "--aspect", "--scale", "2"], 720, 432)]
        for options, width, height in cases:
            with self.subTest(options=options):
                self.ok("render", self.path("SNAP00.CMP"), "--crop", *options, "-o", self.path("c.png"))
                self.assertEqual(read_png(self.path("c.png"))[:2], (width, height))
                self.ok("render", self.path("SNAP00.CMP"), "--crop", *options, "-o", self.path("c.svg"))
                svg = read_svg(self.path("c.svg"))
                self.assertEqual((svg.get("width"), svg.get("height")), (str(width), str(height)))
        self.ok("render", self.path("SNAP00.CMP"), "--crop", "--image", "2", "-o", self.path("c.svg"))
        texts = [t.text for t in read_svg(self.path("c.svg")).findall(f".//{SVG}text")]
        rows = self.ok("decode", self.path("SNAP00.CMP"), "--image", "2", "--text").decode().splitlines()
        self.assertEqual(texts, [row[30:70].rstrip(" ") for row in rows[10:20]])
        self.ok("render", self.path("SNAP00.CMP"), "--crop", "--all", "-o", self.path("crop-%d.png"))
        self.assertEqual(read_png(self.path("crop-2.png")), (40 * 8, 10 * GLYPH_ROWS, block))

    def test_without_out_beside_the_file(self):
        os.mkdir(self.path("d.x"))
        self.write("d.x/art", self.screen)
        cases = [(["render", "SNAP00.CMP"], ["render", "SNAP00.CMP", "-o", "one"], "SNAP00.png"),
                 (["render", "SNAP00.CMP", "--output-format", "svg", "--image", "2"],
                  ["render", "SNAP00.CMP", "--output-format", "svg", "--image", "2", "-o", "one"], "SNAP00.svg"),
                 (["html", "SNAP00.CMP"], ["html", "SNAP00.CMP", "-o", "one"], "SNAP00.html"),
                 (["render", "d.x/art"], ["render", "d.x/art", "-o", "one"], "d.x/art.png"),
                 (["render", self.path("SNAP00.CMP"), "--all"], ["render", "SNAP00.CMP", "--image", "2", "-o", "one"],
                  "SNAP00-002.png")]
        for args, with_out, name in cases:
            with self.subTest(" ".join(args)):
                result = self.run_here(*args)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))
                self.assertEqual(self.run_here(*with_out).returncode, 0)
                self.assertEqual(self.read(name), self.read("one"))
        self.assertEqual(self.read("SNAP00.CMP")[:2], b"\xff\xfd", "the input stays as it was")

    def test_files_alone(self):
        self.write("art.ans", ESC + b"[1;33;44mPANOCLIP")
        os.mkdir(self.path("sub"))
        self.write("sub/screen", self.screen)
        os.mkdir(self.path("art"))
        self.write("art/kept.txt", b"kept")
        result = self.run_here("SNAP00.CMP", "art.ans", "sub/screen")
        self.assertEqual((result.returncode, result.stderr), (0, b""), result.stderr)
        self.assertEqual(result.stdout, b"SNAP00.CMP: 2 pictures in SNAP00\n"
                                        b"art.ans: 1 picture in art\n"
                                        b"sub/screen: 1 picture in sub/screen-pictures\n")
        self.assertEqual(sorted(os.listdir(self.path("art"))), ["art-001.png", "kept.txt"])
        for name, args in (("SNAP00/SNAP00-001.png", ["SNAP00.CMP"]), ("SNAP00/SNAP00-002.png", ["SNAP00.CMP", "--image", "2"]),
                           ("art/art-001.png", ["art.ans"]), ("sub/screen-pictures/screen-001.png", ["sub/screen"])):
            with self.subTest(name):
                self.assertEqual(self.run_here("render", *args, "-o", "one.png").returncode, 0)
                self.assertEqual(self.read(name), self.read("one.png"))

    def test_files_alone_each_on_its_own(self):
        self.write("damaged.cmp", self.read("SNAP00.CMP")[:-1])
        self.write("other.cmp", self.read("SNAP00.CMP"))
        result = self.run_here("SNAP00.CMP", "missing.cmp", "damaged.cmp", "other.cmp")
        self.assertEqual(result.returncode, 2, "the worst of the files' failures")
        self.assertEqual(result.stdout, b"SNAP00.CMP: 2 pictures in SNAP00\ndamaged.cmp: 1 picture in damaged\n"
                                        b"other.cmp: 2 pictures in other\n")
        self.assertEqual(result.stderr.splitlines()[:1], [b"panoclip: cannot read missing.cmp: No such file or directory"])
        self.assertRegex(result.stderr.splitlines()[1], b"^panoclip: damaged.cmp: image 2: ")
        self.assertEqual(result.stderr.splitlines()[2:],
                         [b"panoclip: damaged.cmp: 1 damaged image, the others written"])
        self.assertEqual(os.listdir(self.path("damaged")), ["damaged-001.png"])
        self.assertFalse(os.path.exists(self.path("missing")))
        cases = [("no command and no file", ["snap"], b"unknown command snap, and no file of that name"),
                 ("an option among the files", [self.path("SNAP00.CMP"), "--all"], b"takes files alone, not --all")]
        for name, args, message in cases:
            with self.subTest(name):
                self.expect_failure(2, [*args], message)


class Scaling(ToolTestCase):
    def test_scale_and_aspect(self):
        screen = bytearray(random.Random(5).randbytes(ROWS * COLUMNS * 2))
        source = self.write("screen.bin", bytes(screen))
        self.ok("render", source, "-o", self.path("one.png"))
        _, _, plain = read_png(self.path("one.png"))
        cases = [(["--scale", "2"], 1280, 800), (["--scale=4"], 2560, 1600), (["--aspect"], 640, 480),
                 (["--scale", "3", "--aspect"], 1920, 1440), (["--columns", "9", "--aspect"], 720, 540)]
        for options, width, height in cases:
            with self.subTest(options=options):
                self.ok("render", source, *options, "-o", self.path("big.png"))
                got_width, got_height, rows = read_png(self.path("big.png"))
                self.assertEqual((got_width, got_height), (width, height))
                if "--columns" in options:
                    continue
                scale = width // 640
                expected = [[pixel for pixel in plain[y * 400 // height] for _ in range(scale)] for y in range(height)]
                self.assertEqual(rows, expected)
        self.write("existing", b"old content")
        for value in ("0", "5", "x", "1.5", ""):
            with self.subTest(scale=value):
                self.expect_failure(2, ["render", source, "--scale", value, "-o", self.path("existing")], b"--scale")


class Errors(ToolTestCase):
    """Each failure exits with its code, says 'panoclip: ...' and writes nothing."""

    def setUp(self):
        super().setUp()
        self.screen = self.write("screen.bin", bytes(worked_example_screen()))
        self.ok("encode", "--screen", self.screen, "--format", "cmp", "--block", "0,0,0,7", "-o", self.path("good.cmp"))
        self.good_cmp = self.read("good.cmp")
        self.write("existing", b"old content")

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
            ("append to a program", self.encode_args("--append", form="com")),
            ("missing output", ["encode", "--screen", self.screen, "--format", "cmp"]),
            ("decode without output", ["decode", self.path("good.cmp")]),
            ("image zero", ["decode", self.path("good.cmp"), "--image", "0", "-o", self.path("existing")]),
        ]
        for name, args in cases:
            with self.subTest(name):
                self.expect_failure(2, args)

    def test_a_screen_file_of_another_length_fails_alike_everywhere(self):
        """A file that is no screen file is input that cannot be used, whichever command reads it."""
        short_screen = self.write("short.bin", b"\0" * 3999)
        for args in (["encode", "--screen", short_screen, "--format", "asc", "-o", self.path("existing")],
                     ["sizes", "--screen", short_screen], ["decode", short_screen, "-o", self.path("existing")],
                     ["render", short_screen, "-o", self.path("existing")], ["info", short_screen],
                     ["encode", "--input", short_screen, "--format", "asc", "-o", self.path("existing")]):
            with self.subTest(args[0]):
                self.expect_failure(1, args)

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

    def test_render_failures(self):
        font = console_font()
        gzipped = gzip.compress(psf_file(font))
        fonts = {
            "not_psf.psf": b"\x00" * 4100,
            "short_glyphs.psf": bytes([0x36, 0x04, 0, 8]) + b"".join(font),
            "truncated.psf": psf_file(font)[:4000],
            "truncated.psf.gz": gzipped[:-300],
            "damaged.psf.gz": gzipped[:40] + b"\xff" * 20 + gzipped[60:],
        }
        for name, data in fonts.items():
            self.write(name, data)
        os.mkdir(self.path("a_folder"))

        def render(*options, source=self.screen):
            return ["render", source, *options, "-o", self.path("existing")]

        cases = [
            ("no output for standard input", ["render", "-"], 2, b"render of standard input needs -o OUT"),
            ("no output for a FILE of the name it would write",
             ["render", self.write("shot.PNG", bytes(worked_example_screen()))], 2,
             b"render of " + self.path("shot.PNG").encode() + b" needs -o OUT: the name it would write is FILE's own"),
            ("two files", render(self.screen), 2, b"one FILE"),
            ("ten columns", render("--columns", "10"), 2, b"8 or 9"),
            ("blink and ice", render("--blink", "--ice"), 2, b"exclude each other"),
            ("image zero", render("--image", "0"), 2, b"--image"),
            ("missing file", render(source=self.path("nothing")), 2, b"No such file"),
            ("missing font", render("--font", self.path("nothing")), 2, b"No such file"),
            ("FILE and font both standard input", render("--font", "-", source="-"), 2, b"not both"),
            ("font a directory", render("--font", self.path("a_folder")), 2, b"Is a directory"),
            ("undecodable file", render(source=self.write("input.bin", b"\xff\xfe" + self.good_cmp[2:])), 1,
             b"not a CMP, COM, ANS or screen file"),
            ("second image of a screen file", render("--image", "2"), 1, b"screen file holds one image"),
            ("not a PSF1 font", render("--font", self.path("not_psf.psf")), 1, b"not a PSF1 font"),
            ("8-row glyphs", render("--font", self.path("short_glyphs.psf")), 1, b"of 8 rows, not 16"),
            ("truncated font", render("--font", self.path("truncated.psf")), 1, b"ends before"),
            ("truncated gzip", render("--font", self.path("truncated.psf.gz")), 1, b"ends before"),
            ("damaged gzip", render("--font", self.path("damaged.psf.gz")), 1, b"damaged font"),
        ]
        for name, args, code, message in cases:
            with self.subTest(name):
                self.expect_failure(code, args, message)
    def test_ansi_input_failures(self):
        art = self.write("art.ans", ESC + b"[31mhi")
        folder = self.path("folder.ANS")
        os.mkdir(folder)
        existing = self.path("existing")
        cases = [
            ("unknown input format", ["decode", art, "--format", "bmp", "-o", existing], 2, b"--format takes ans or asc",
             {}),
            ("an ANSI directory", ["decode", folder, "-o", existing], 2, b"Is a directory", {}),
            ("image 2 of an ANSI file", ["decode", art, "--image", "2", "-o", existing], 1,
             b"holds one screen, not image 2", {}),
            ("endless ANSI input", ["decode", "/dev/zero", "--format", "ans", "-o", existing], 1,
             b"longer than 1048576 bytes", {"preexec_fn": limit_memory}),
        ]
        for name, args, code, message, run in cases:
            with self.subTest(name):
                self.expect_failure(code, args, message, **run)

    def test_file_handling_failures(self):
        """Unreadable files, inputs longer than a valid file, failed writes and stricter options."""
        folder = self.path("a_folder")
        os.mkdir(folder)
        blank = self.write("blank.bin", bytes(blank_screen()))
        self.ok("encode", "--screen", blank, "--format", "com", "-o", self.path("blank.com"))
        program = bytearray(self.read("blank.com")[:246])
        long_stream = one_byte_records(b"\x20" * (ROWS * COLUMNS) + b"\x07" * (ROWS * COLUMNS))
        program[0xB6:0xB8] = (0x1F6 + len(long_stream)).to_bytes(2, "little")
        long_com = self.write("long.com", bytes(program) + long_stream)
        long_cmp = self.write("long.cmp", b"\xff\xfd" + (8 + len(long_stream)).to_bytes(2, "little") +
                              bytes([0, 0, COLUMNS, ROWS]) + long_stream)
        huge = self.write("huge.cmp", b"\xff\xfd")
        os.truncate(huge, 3 << 30)
        existing = self.path("existing")
        good = self.path("good.cmp")
        full = open("/dev/full", "wb")
        self.addCleanup(full.close)
        cases = [
            ("decode a directory", ["decode", folder, "-o", existing], 2, b"Is a directory", {}),
            ("screen a directory", ["sizes", "--screen", folder], 2, b"Is a directory", {}),
            ("append to a directory", ["encode", "--screen", self.screen, "--format", "cmp", "--append",
                                       "-o", folder], 1, b"Is a directory", {}),
            ("append to an unreadable file", self.encode_args("--append"), 1, b"Permission denied",
             {"existing_mode": 0o200}),
            ("replace a read-only file", self.encode_args(), 1, b"Permission denied", {"existing_mode": 0o444}),
            ("endless screen", ["sizes", "--screen", "/dev/zero"], 1, b"longer than 4000 bytes",
             {"preexec_fn": limit_memory}),
            ("endless file to decode", ["decode", "/dev/zero", "-o", existing], 1, b"not a CMP, COM, ANS or screen file",
             {"preexec_fn": limit_memory}),
            ("3 GB file to decode", ["decode", huge, "-o", existing], 1, b"data length of 0, not 11 to 4260",
             {"preexec_fn": limit_memory}),
            ("stream past 1291h", ["decode", long_com, "-o", existing], 1, b"run past 1291h", {}),
            ("image longer than a block gives", ["decode", long_cmp, "-o", existing], 1, b"not 11 to 4260", {}),
            ("short write", self.encode_args(form="ans"), 1, b"File too large", {"preexec_fn": limit_file_size}),
            ("decoded text to a full disk", ["decode", good, "--text"], 1, b"standard output: No space left",
             {"stdout": full}),
            ("sizes to a full disk", ["sizes", "--screen", self.screen], 1, b"No space left", {"stdout": full}),
            ("help to a full disk", ["--help"], 1, b"No space left", {"stdout": full}),
            ("trailing comma in a block", self.encode_args("--block", "0,0,1,1,"), 2, b"--block takes 4 numbers",
             {}),
            ("trailing comma in a location", self.encode_args("--at", "3,4,"), 2, b"--at takes 2 numbers", {}),
            ("option given twice", self.encode_args("--format", "asc"), 2, b"--format is given twice", {}),
            ("flag given twice", self.encode_args("--append", "--append"), 2, b"--append is given twice", {}),
        ]
        for name, args, code, message, run in cases:
            with self.subTest(name):
                if "existing_mode" in run and os.geteuid() == 0:
                    self.skipTest("root reads and writes whatever the mode")
                self.expect_failure(code, args, message, **run)


class OutputFiles(ToolTestCase):
    """What OUT holds after a save: a link's file, a file's mode and links, a FIFO's reader."""

    def setUp(self):
        super().setUp()
        self.screen = self.write("screen.bin", bytes(worked_example_screen()))
        self.image = self.save(self.path("image.cmp"))

    def save(self, out, *options):
        self.ok("encode", "--screen", self.screen, "--format", "cmp", "--block", "0,0,0,7", *options, "-o", out)
        return self.read(out) if os.path.isfile(out) else None

    def test_a_link_is_followed_to_its_file(self):
        for options, expected in (([], self.image), (["--append"], self.image * 2)):
            with self.subTest(options=options):
                self.write("target", self.image)
                link = self.path("link")
                if not os.path.islink(link):
                    os.symlink("target", link)
                self.save(link, *options)
                self.assertTrue(os.path.islink(link))
                self.assertEqual(self.read("target"), expected)

    def test_a_file_keeps_its_mode_and_its_links(self):
        out = self.write("out", b"old content")
        os.link(out, self.path("other name"))
        for mode in (0o600, 0o640, 0o604):
            with self.subTest(mode=oct(mode)):
                os.chmod(out, mode)
                self.save(out)
                self.assertEqual(stat.S_IMODE(os.stat(out).st_mode), mode)
                self.assertEqual(self.read("other name"), self.image)
        single = self.write("single", b"old content")
        os.chmod(single, 0o600)
        self.save(single, "--append")
        self.assertEqual(stat.S_IMODE(os.stat(single).st_mode), 0o600)
        self.assertEqual(self.read("single"), b"old content" + self.image)

    def test_a_fifo_is_written_in_place(self):
        fifo = self.path("fifo")
        os.mkfifo(fifo)
        # Held open for reading and writing, the FIFO neither blocks the tool nor this test.
        reader = os.open(fifo, os.O_RDWR | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        self.save(fifo)
        try:
            received = os.read(reader, 65536)
        except BlockingIOError:
            received = b""
        self.assertEqual(received, self.image)
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))

    def test_a_name_of_250_characters(self):
        name = "n" * 246 + ".cmp"
        self.assertEqual(self.save(self.path(name)), self.image)


class Folder:
    def __init__(self, mode):
        self.mode = mode


class Link:
    def __init__(self, target):
        self.target = target

    def __eq__(self, other):
        return isinstance(other, Link) and other.target == self.target

    def __repr__(self):
        return f"Link({self.target!r})"


class Shared:
    """A file of mode 666, which any user may write, of the parts given."""

    def __init__(self, *parts):
        self.parts = parts


class Case:
    """A command run by sh in a folder holding screen.bin, image.cmp and `before`.
    `after` gives the entries the command changes: parts of their new content (bytes,
    or the name of what the tool gives: image, screen, text, png, page), a Link, a Folder
    made, or None for none made; `in_place` names the files that must stay the same file."""

    def __init__(self, name, before, command, code=0, after=None, in_place=(), words="", unprivileged=False):
        self.name, self.before, self.command, self.code = name, before, command, code
        self.after, self.in_place, self.words, self.unprivileged = after or {}, in_place, words, unprivileged


ENCODE = "$TOOL encode --screen screen.bin --format cmp --block 0,0,0,7"
OLD = b"old line\n"
# 1 KB at most, SIGXFSZ ignored: a longer write comes up short.
SMALL_FILES = "trap '' XFSZ; ulimit -f 1; "

OUTPUT_CASES = [
    # Names of descriptors: written as the shell set them up, appending where it appends.
    Case("render to /dev/stdout appended to a file", {"log": OLD}, "$TOOL render image.cmp -o /dev/stdout >> log",
         after={"log": (OLD, "png")}, in_place=["log"]),
    Case("decode's text and screen both to /dev/stdout", {"both": OLD},
         "$TOOL decode image.cmp --text -o /dev/stdout >> both", after={"both": (OLD, "text", "screen")},
         in_place=["both"]),
    Case("- is standard output", {"pics.cmp": "image"}, ENCODE + " --append -o - >> pics.cmp",
         after={"pics.cmp": ("image", "image")}, in_place=["pics.cmp"]),
    Case("a page, written as it is made, to standard output", {"log": OLD},
         "$TOOL html image.cmp --title t -o - >> log", after={"log": (OLD, "page")}, in_place=["log"]),
    Case("a page to a full disk", {}, "$TOOL html image.cmp -o /dev/full", 1, words="No space left"),
    Case("/dev/fd/N", {"log": OLD}, "$TOOL decode image.cmp -o /dev/fd/3 3>> log", after={"log": (OLD, "screen")},
         in_place=["log"]),
    Case("/proc/self/fd/N", {"log": OLD}, "$TOOL render image.cmp -o /proc/self/fd/1 >> log",
         after={"log": (OLD, "png")}, in_place=["log"]),
    Case("a descriptor that is not open", {}, "$TOOL decode image.cmp -o /dev/fd/7", 1,
         words="cannot write /dev/fd/7: Bad file descriptor"),
    Case("a short write to a descriptor is cut back", {"log": OLD}, SMALL_FILES + "$TOOL decode image.cmp -o - >> log",
         1, words="File too large", in_place=["log"]),
    # A failed command leaves no output behind.
    Case("text to a full disk makes no SCREEN", {}, "$TOOL decode image.cmp -o out.bin --text > /dev/full", 1,
         after={"out.bin": None}, words="cannot write standard output"),
    Case("text to a full disk keeps the old SCREEN", {"out.bin": OLD},
         "$TOOL decode image.cmp -o out.bin --text > /dev/full", 1, words="No space left", in_place=["out.bin"]),
    Case("a PNG to a full disk", {}, "$TOOL render image.cmp -o /dev/full", 1, words="No space left"),
    # A folder the user may not write: OUT is written in place when it may be written.
    Case("a shared file in a closed folder", {"closed": Folder(0o755), "closed/f": Shared(OLD)},
         ENCODE + " -o closed/f", after={"closed/f": Shared("image")}, in_place=["closed/f"], unprivileged=True),
    Case("appending to it", {"closed": Folder(0o755), "closed/f": Shared(OLD)}, ENCODE + " --append -o closed/f",
         after={"closed/f": Shared(OLD, "image")}, in_place=["closed/f"], unprivileged=True),
    Case("a new file in a closed folder", {"closed": Folder(0o755)}, ENCODE + " -o closed/new", 1,
         words="cannot write closed/new: Permission denied", unprivileged=True),
    Case("a file of another user in a closed folder", {"closed": Folder(0o755), "closed/f": OLD},
         ENCODE + " -o closed/f", 1, words="cannot write closed/f: Permission denied", unprivileged=True),
    Case("a shared file in a sticky folder", {"sticky": Folder(0o1777), "sticky/f": Shared(OLD)},
         ENCODE + " -o sticky/f", after={"sticky/f": Shared("image")}, in_place=["sticky/f"], unprivileged=True),
    # Written beside it, then refused the rename: the whole new file is written in place.
    Case("a page, written as it is made, to a shared file in a sticky folder",
         {"sticky": Folder(0o1777), "sticky/p": Shared(OLD)}, "$TOOL html image.cmp --title t -o sticky/p",
         after={"sticky/p": Shared("page")}, in_place=["sticky/p"], unprivileged=True),
    Case("a picture of every image to a shared file in a sticky folder",
         {"sticky": Folder(0o1777), "sticky/s1": Shared(OLD)}, "$TOOL render image.cmp --all -o sticky/s%d",
         after={"sticky/s1": Shared("png")}, in_place=["sticky/s1"], unprivileged=True),
    # A link to a file not made yet: the file is made and the link stays.
    Case("a dangling link", {"link": Link("made.cmp")}, ENCODE + " -o link", after={"made.cmp": ("image",)}),
    Case("appending through a dangling link", {"link": Link("made.cmp")}, ENCODE + " --append -o link",
         after={"made.cmp": ("image",)}),
    Case("a chain of links through a folder", {"sub": Folder(0o755), "sub/inner": Link("../made.cmp"),
                                               "outer": Link("sub/inner")},
         ENCODE + " -o outer", after={"made.cmp": ("image",)}),
    Case("a link into a missing folder", {"link": Link("missing/made.cmp")}, ENCODE + " -o link", 1,
         words="cannot write link: No such file or directory"),
    # An OUT that is an input is refused, the input untouched.
    Case("render's OUT its FILE", {}, "$TOOL render image.cmp --output-format png -o image.cmp", 2,
         words="cannot write image.cmp: it is the input image.cmp", in_place=["image.cmp"]),
    Case("appending to the input", {}, "$TOOL encode --screen screen.bin --format asc --append -o screen.bin", 2,
         words="it is the input screen.bin", in_place=["screen.bin"]),
    Case("a link to the input", {"link": Link("image.cmp")}, "$TOOL decode image.cmp -o link", 2,
         words="cannot write link: it is the input image.cmp", in_place=["image.cmp"]),
    Case("a file of --all that is a link to the input", {"s1": Link("image.cmp")}, "$TOOL decode image.cmp --all -o s%d",
         2, words="cannot write s1: it is the input", in_place=["image.cmp"]),
    # The names made without -o are refused alike.
    Case("render's name beside FILE a link to it", {"image.png": Link("image.cmp")}, "$TOOL render image.cmp", 2,
         words="cannot write image.png: it is the input image.cmp", in_place=["image.cmp"]),
    Case("html's name beside FILE a link to it", {"image.html": Link("image.cmp")}, "$TOOL html image.cmp", 2,
         words="cannot write image.html: it is the input image.cmp", in_place=["image.cmp"]),
    Case("a file of --all beside FILE a link to it", {"image-001.png": Link("image.cmp")},
         "$TOOL render image.cmp --all", 2, words="cannot write ./image-001.png: it is the input image.cmp",
         in_place=["image.cmp"]),
    Case("a picture of files alone a link to the file", {"image": Folder(0o755), "image/image-001.png":
                                                         Link("../image.cmp")}, "$TOOL image.cmp", 2,
         words="cannot write image/image-001.png: it is the input image.cmp", in_place=["image.cmp"]),
    Case("standard output appended to the input", {}, "$TOOL encode --input image.cmp --format cmp --append -o - "
         ">> image.cmp", 2, words="cannot write -: it is the input image.cmp", in_place=["image.cmp"]),
    Case("standard input as OUT's file", {}, "$TOOL render - --output-format png -o image.cmp < image.cmp", 2,
         words="it is the input standard input", in_place=["image.cmp"]),
    Case("a font that is OUT", {"font.psf": OLD}, "$TOOL render image.cmp --font font.psf --output-format png -o font.psf",
         1,
         words="not a PSF1 font", in_place=["font.psf"]),
    # Closed standard descriptors are not taken by a file the tool opens.
    Case("standard output closed", {}, "$TOOL decode image.cmp --text -o out.bin >&-", 1,
         words="cannot write standard output: Bad file descriptor"),
    Case("standard output closed, OUT -", {}, "$TOOL decode image.cmp -o - >&-", 1,
         words="cannot write -: Bad file descriptor"),
    Case("standard input closed", {}, "$TOOL decode - -o out.bin <&-", 2, words="cannot read standard input"),
    # A folder is a folder, whatever its name; only OUT's last part is a pattern.
    Case("a folder with % in its name", {"50%": Folder(0o755)}, "$TOOL decode image.cmp --all -o 50%/",
         after={"50%/image-001.bin": ("screen",)}),
    Case("a folder with %% in its name", {"a%%": Folder(0o755)}, "$TOOL decode image.cmp --all -o a%%",
         after={"a%%/image-001.bin": ("screen",)}),
    Case("an input with % in its name", {"50%.cmp": "image", "out": Folder(0o755)},
         "$TOOL decode 50%.cmp --all -o out/", after={"out/50%-001.bin": ("screen",)}),
    Case("a new folder with % in its name", {}, "umask 022; $TOOL decode image.cmp --all -o 50%/",
         after={"50%": Folder(0o755), "50%/image-001.bin": ("screen",)}),
    Case("files alone of an input with % in its name", {"50%.cmp": "image"}, "umask 022; $TOOL 50%.cmp",
         after={"50%": Folder(0o755), "50%/50%-001.png": ("png",)}),
    Case("a pattern in a folder named like one", {"d%d": Folder(0o755)}, "$TOOL decode image.cmp --all -o d%d/s%02d",
         after={"d%d/s01": ("screen",)}),
    Case("a pattern only in a folder's name", {"d%d": Folder(0o755)}, "$TOOL decode image.cmp --all -o d%d/s", 2,
         words="holds one %d"),
    # html reads its FILE once.
    Case("a page of a pipe's /dev/stdin", {}, "cat image.cmp | $TOOL html /dev/stdin --title t -o p.html",
         after={"p.html": ("page",)}),
    Case("a page of a FIFO", {}, "mkfifo f; cat image.cmp > f & $TOOL html f --title t -o p.html; c=$?; rm f; exit $c",
         after={"p.html": ("page",)}),
]


class OutputsAndTheShell(unittest.TestCase):
    """OUT as shell users name it: descriptors, failed commands, closed folders, dangling links."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        # Open to an unprivileged user, as the folders of the tool are.
        os.chmod(cls.folder.name, 0o755)
        cls.screen = bytes(worked_example_screen())
        with open(os.path.join(cls.folder.name, "screen.bin"), "wb") as f:
            f.write(cls.screen)

        def given(*args):
            return subprocess.run([TOOL, *args], cwd=cls.folder.name, check=True, stdout=subprocess.PIPE,
                                  timeout=30).stdout

        def read(name):
            with open(os.path.join(cls.folder.name, name), "rb") as f:
                return f.read()

        given("encode", "--screen", "screen.bin", "--format", "cmp", "--block", "0,0,0,7", "-o", "image.cmp")
        given("render", "image.cmp", "-o", "image.png")
        given("decode", "image.cmp", "-o", "image.bin")
        given("html", "image.cmp", "--title", "t", "-o", "image.html")
        cls.given = {"image": read("image.cmp"), "png": read("image.png"), "screen": read("image.bin"),
                     "page": read("image.html"),
                     "text": given("decode", "image.cmp", "--text")}

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def content(self, parts):
        return b"".join(self.given.get(part, part) if isinstance(part, str) else part for part in parts)

    def made(self, folder, entries):
        for name, entry in sorted(entries.items()):
            path = os.path.join(folder, name)
            if isinstance(entry, Folder):
                os.mkdir(path)
                os.chmod(path, entry.mode)
            elif isinstance(entry, Link):
                os.symlink(entry.target, path)
            else:
                with open(path, "wb") as f:
                    f.write(self.content(entry.parts if isinstance(entry, Shared) else (entry,)))
                if isinstance(entry, Shared):
                    os.chmod(path, 0o666)

    @staticmethod
    def summary(content, mode):
        """A file as its length, CRC and mode: a failure's report stays short."""
        return len(content), hex(zlib.crc32(content)), oct(mode)

    def listing(self, folder):
        """Every entry under `folder`: a Link, a folder's mode, or a file's summary."""
        entries = {}
        for root, folders, names in os.walk(folder):
            for name in folders + names:
                path = os.path.join(root, name)
                info = os.lstat(path)
                if stat.S_ISLNK(info.st_mode):
                    entries[os.path.relpath(path, folder)] = Link(os.readlink(path))
                elif stat.S_ISDIR(info.st_mode):
                    entries[os.path.relpath(path, folder)] = oct(stat.S_IMODE(info.st_mode))
                else:
                    with open(path, "rb") as f:
                        entries[os.path.relpath(path, folder)] = self.summary(f.read(), stat.S_IMODE(info.st_mode))
        return entries

    def unprivileged_user(self):
        """The user and group of 'nobody', or the reason why no such user can be used."""
        if os.geteuid() != 0:
            return None, "only root can run the tool as another user"
        try:
            import pwd
            nobody = pwd.getpwnam("nobody")
        except KeyError:
            return None, "this machine has no user nobody"
        runnable = subprocess.run(["test", "-x", TOOL], user=nobody.pw_uid, group=nobody.pw_gid, extra_groups=[])
        if runnable.returncode != 0:
            return None, f"user nobody may not run {TOOL}"
        return nobody, None

    def test_outputs(self):
        nobody, no_user_because = self.unprivileged_user()
        for number, case in enumerate(OUTPUT_CASES):
            with self.subTest(case.name):
                if case.unprivileged and nobody is None:
                    self.skipTest(f"as an unprivileged user: {no_user_because}")
                folder = os.path.join(self.folder.name, f"case{number}")
                os.mkdir(folder)
                os.chmod(folder, 0o755)
                self.made(folder, dict(case.before, **{"screen.bin": self.screen, "image.cmp": "image"}))
                before = self.listing(folder)
                inodes = {name: os.stat(os.path.join(folder, name)).st_ino for name in case.in_place}
                user = dict(user=nobody.pw_uid, group=nobody.pw_gid, extra_groups=[]) if case.unprivileged else {}
                result = subprocess.run(["sh", "-c", case.command], cwd=folder, env=dict(os.environ, TOOL=TOOL),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30, **user)
                self.assertEqual(result.returncode, case.code, result.stderr)
                if case.code:
                    self.assertRegex(result.stderr.decode(), "^panoclip: [^\n]*" + case.words + "[^\n]*\n$")
                else:
                    self.assertEqual(result.stderr, b"")
                expected = dict(before)
                for name, entry in case.after.items():
                    if entry is None:
                        expected.pop(name, None)
                    elif isinstance(entry, Link):
                        expected[name] = entry
                    elif isinstance(entry, Folder):
                        expected[name] = oct(entry.mode)
                    elif isinstance(entry, Shared):
                        expected[name] = self.summary(self.content(entry.parts), 0o666)
                    else:
                        expected[name] = self.summary(self.content(entry), 0o644)
                self.assertEqual(self.listing(folder), expected)
                for name, inode in inodes.items():
                    self.assertEqual(os.stat(os.path.join(folder, name)).st_ino, inode, f"{name} was replaced")


if __name__ == "__main__":
    unittest.main(verbosity=2)
