#!/usr/bin/env python3
"""UNVEIL.COM in DOSBox over a known background, with compressed files made by the Linux
tool (appended images included) and by the DOS build's compressed writer: the drawn
cells are those that `panoclip decode --image N` gives, moved to the place asked for;
every refusal exits with its code and its one-line message (redirected to a file) and
draws nothing; pages; mode 7. The slide show is in unveil_slide_show_test.py."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

BACKGROUND = files.pattern_screen(1)
SOURCES = [files.pattern_screen(seed) for seed in (2, 3, 4)]
# (block of its source, place saved) of the three images of P3.CMP: overlapping, so a
# screen after a slide show tells the order in which they came.
IMAGES = [((2, 3, 5, 20), (10, 10)), ((0, 0, 24, 79), (0, 0)), ((0, 0, 0, 7), (11, 12))]
REFUSED, UNREADABLE, NOT_SHOWN = 1, 2, 3


def unveil():
    return os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "UNVEIL.COM")


def compressed_file(folder, images):
    """The bytes of a CMP file holding the (source, block, place) images, appended by the tool."""
    out = os.path.join(folder, "out.cmp")
    for i, (source, block, at) in enumerate(images):
        screen_file = os.path.join(folder, "screen.bin")
        with open(screen_file, "wb") as f:
            f.write(source)
        files.run_tool("encode", "--screen", screen_file, "--format", "cmp", "--block", ",".join(map(str, block)),
                       "--at", ",".join(map(str, at)), *(["--append"] if i else []), "-o", out)
    with open(out, "rb") as f:
        return f.read()


class DecodedImage:
    """Image N of a file as the tool decodes it: its screen and its header's place and size."""

    def __init__(self, folder, data, number):
        path = os.path.join(folder, "in.cmp")
        with open(path, "wb") as f:
            f.write(data)
        screen_path = os.path.join(folder, "decoded.bin")
        files.run_tool("decode", path, "--image", str(number), "-o", screen_path)
        with open(screen_path, "rb") as f:
            self.screen = f.read()
        start = 0
        for _ in range(number - 1):
            start += int.from_bytes(data[start + 2:start + 4], "little")
        self.row, self.column, self.width, self.height = data[start + 4:start + 8]

    def over(self, background, at=None):
        """background with the image drawn at (row, column), its saved place by default."""
        block = (self.row, self.column, self.row + self.height - 1, self.column + self.width - 1)
        return files.with_block_drawn(background, self.screen, block, at or (self.row, self.column))


def prepared():
    """The test's files and the images of P3.CMP as the tool decodes them, by number."""
    with tempfile.TemporaryDirectory() as folder:
        three = compressed_file(folder, [(source, *image) for source, image in zip(SOURCES, IMAGES)])
        second = int.from_bytes(three[2:4], "little")
        # The first image, then the second cut inside its stream.
        damaged = three[:second + int.from_bytes(three[second + 2:second + 4], "little") - 1]
        # The first image's stream decodes to more than its block, its length still right;
        # images 2 and 3 are those of P3.CMP, which the tool decodes past it.
        undecodable = bytearray(three)
        undecodable[8] += 1
        decoded = {n: DecodedImage(folder, three, n) for n in (1, 2, 3)}
    test_files = {"UNVEIL.COM": unveil(), "P3.CMP": three, "PICS.DAT": three, "D.CMP": damaged,
                  "E.CMP": bytes(undecodable), "BG.BIN": BACKGROUND}
    return test_files, decoded


TEST_FILES, DECODED = prepared()

# (name, command tail, exit code, (image number, place or None for the saved one) or None
# for nothing drawn, words the message holds)
CASES = [
    ("first image at its place", "P3", 0, (1, None), ""),
    ("extension given", "P3.CMP", 0, (1, None), ""),
    ("another extension is kept", "PICS.DAT /n3", 0, (3, None), ""),
    ("drive and path", "C:\\P3 /N2", 0, (2, None), ""),
    ("appended image", "P3 /N3", 0, (3, None), ""),
    ("row and column", "P3 /r0 -C62", 0, (1, (0, 62)), ""),
    ("options before the name", "-R21 /c0 P3", 0, (1, (21, 0)), ""),
    ("row past its bound", "P3 /R22", REFUSED, None, "does not fit"),
    ("column past its bound", "P3 /C63", REFUSED, None, "does not fit"),
    ("whole screen only at the top left", "P3 /N2 /R0 /C0", 0, (2, None), ""),
    ("whole screen moved", "P3 /N2 /C1", REFUSED, None, "does not fit"),
    ("page past its bound", "P3 /P4", REFUSED, None, "page"),
    ("unknown option", "P3 /X1", REFUSED, None, "bad option"),
    ("options without a blank between", "P3 /R5/C3", REFUSED, None, "bad option"),
    ("option given twice", "P3 /R0 /R0", REFUSED, None, "bad option"),
    ("image 0", "P3 /N0", REFUSED, None, "bad option"),
    ("no name", "/N1", REFUSED, None, "no file name"),
    ("two names", "P3 D", REFUSED, None, "more than one file name"),
    ("missing file", "NONE", UNREADABLE, None, "cannot open NONE.CMP"),
    ("not a compressed file", "BG.BIN", NOT_SHOWN, None, "BG.BIN is not a compressed screen file"),
    ("image past the last", "P3 /N4", NOT_SHOWN, None, "P3.CMP has no image 4"),
    ("good image before a damaged one", "D", 0, (1, None), ""),
    ("damaged image", "D /N2", NOT_SHOWN, None, "image 2 of D.CMP is damaged"),
    ("image past a cut one", "D /N3", NOT_SHOWN, None, "image 2 of D.CMP is damaged"),
    ("image after one that does not decode", "E /N2", 0, (2, None), ""),
    ("last image after one that does not decode", "E /N3", 0, (3, None), ""),
    ("the image that does not decode", "E", NOT_SHOWN, None, "image 1 of E.CMP is damaged"),
]


def expected_screen(shown, background=BACKGROUND):
    if shown is None:
        return background
    number, at = shown
    return DECODED[number].over(background, at)


class UnveilHeadless(unittest.TestCase):
    def test_options_and_refusals(self):
        batch = []
        for i, (_, tail, _, _, _) in enumerate(CASES):
            batch += ["SCRLOAD BG.BIN", f"RUNCODE C{i}.TXT UNVEIL.COM {tail} > M{i}.TXT", f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(TEST_FILES, batch) as run:
            for i, (name, _, code, shown, words) in enumerate(CASES):
                with self.subTest(name):
                    self.assertEqual(run.exit_code(f"C{i}.TXT"), code)
                    dosbox.assert_screens_equal(expected_screen(shown), run.screen(f"S{i}.BIN"))
                    message = run.read(f"M{i}.TXT").decode("ascii")
                    if code:
                        self.assertRegex(message, r"^UNVEIL: [^\r\n]+\r\n$")
                        self.assertIn(words, message)
                    else:
                        self.assertEqual(message, "")

    def test_the_tool_finds_the_same_images_past_one_that_does_not_decode(self):
        with tempfile.TemporaryDirectory() as folder:
            for number in (2, 3):
                self.assertEqual(DecodedImage(folder, TEST_FILES["E.CMP"], number).screen, DECODED[number].screen)

    def test_image_saved_by_the_dos_encoder(self):
        """ENCTEST saves with the DOS build's compressed writer, the one PANOCLIP.COM saves with."""
        test_files = dict(TEST_FILES, **{"ENCTEST.COM": files.dos_program("ENCTEST.COM"), "SRC.BIN": SOURCES[0]})
        batch = ["ENCTEST /S SRC.BIN /B 3,40,9,79 /A 15,0", "SCRLOAD BG.BIN", "RUNCODE C.TXT UNVEIL.COM ENC",
                 "SCRDUMP S.BIN"]
        with dosbox.run_headless(test_files, batch) as run:
            self.assertEqual(run.exit_code("C.TXT"), 0)
            expected = files.with_block_drawn(BACKGROUND, SOURCES[0], (3, 40, 9, 79), (15, 0))
            dosbox.assert_screens_equal(expected, run.screen("S.BIN"))

    def test_usage(self):
        with dosbox.run_headless(TEST_FILES, ["RUNCODE C.TXT UNVEIL.COM /? > M.TXT"]) as run:
            self.assertEqual(run.exit_code("C.TXT"), 0)
            self.assertIn("UNVEIL [d:][path]name[.CMP] [/Nn] [/Rn] [/Cn] [/Pn] [/S]", run.read("M.TXT").decode("ascii"))

    def test_page_option(self):
        batch = ["SCRLOAD BG.BIN", "SCRLOAD BG.BIN 3", "RUNCODE C.TXT UNVEIL.COM P3 /P3 /N3", "SCRDUMP P0.BIN 0",
                 "SCRDUMP P3.BIN 3"]
        with dosbox.run_headless(TEST_FILES, batch) as run:
            self.assertEqual(run.exit_code("C.TXT"), 0)
            dosbox.assert_screens_equal(BACKGROUND, run.screen("P0.BIN"))
            dosbox.assert_screens_equal(expected_screen((3, None)), run.screen("P3.BIN"))

    def test_monochrome_display(self):
        cases = [("P3", 0, (1, None)), ("P3 /N2", 0, (2, None)), ("P3 /R7 /C0", 0, (1, (7, 0))),
                 ("P3 /P0", REFUSED, None)]
        batch = []
        for i, (tail, _, _) in enumerate(cases):
            batch += ["SCRLOAD BG.BIN", f"RUNCODE C{i}.TXT UNVEIL.COM {tail} > M{i}.TXT", f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(TEST_FILES, batch, machine="hercules") as run:
            for i, (tail, code, shown) in enumerate(cases):
                with self.subTest(tail):
                    self.assertEqual(run.exit_code(f"C{i}.TXT"), code)
                    dosbox.assert_screens_equal(expected_screen(shown), run.screen(f"S{i}.BIN"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
