#!/usr/bin/env python3
"""UNVEIL's slide show in DOSBox over files of as many one-cell images as a 16-bit count
would wrap at: 65,535 and 65,536 images end the show with code 0 once the key after the
last is read, and a stray byte after 65,536 good images is reported as image 65,537.
KEYFEED answers every key that the show waits for with a space, so the show runs through
every image without keys from the host."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

BACKGROUND = files.pattern_screen(1)
SOURCE = files.pattern_screen(2)
CELL = (5, 6)
NOT_SHOWN = 3
SECONDS = 300

# (file, images, bytes after the last image, exit code, message)
CASES = [
    ("I65535.CMP", 65535, b"", 0, ""),
    ("I65536.CMP", 65536, b"", 0, ""),
    ("D65536.CMP", 65536, b"\xFF", NOT_SHOWN, "UNVEIL: image 65537 of D65536.CMP is damaged\r\n"),
]


def one_cell_image():
    with tempfile.TemporaryDirectory() as folder:
        return files.encode(folder, SOURCE, "cmp", block=(*CELL, *CELL), at=CELL)


def with_the_cell_shown(background):
    at = (CELL[0] * dosbox.COLUMNS + CELL[1]) * 2
    return background[:at] + SOURCE[at:at + 2] + background[at + 2:]


class ManyImages(unittest.TestCase):
    def test_the_count_of_images_does_not_wrap(self):
        image = one_cell_image()
        test_files = {"UNVEIL.COM": os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "UNVEIL.COM"),
                      "KEYFEED.COM": os.path.join(os.environ[dosbox.GUEST_DIR_VARIABLE], "KEYFEED.COM"),
                      "BG.BIN": BACKGROUND}
        batch = ["KEYFEED"]
        for i, (name, images, after, _, _) in enumerate(CASES):
            test_files[name] = image * images + after
            batch += ["SCRLOAD BG.BIN", f"RUNCODE C{i}.TXT UNVEIL.COM {name} /S > M{i}.TXT", f"SCRDUMP S{i}.BIN"]
        with dosbox.run_headless(test_files, batch, timeout=SECONDS) as run:
            for i, (name, _, _, code, message) in enumerate(CASES):
                with self.subTest(name):
                    self.assertEqual(run.exit_code(f"C{i}.TXT"), code)
                    self.assertEqual(run.read(f"M{i}.TXT").decode("ascii"), message)
                    dosbox.assert_screens_equal(with_the_cell_shown(BACKGROUND), run.screen(f"S{i}.BIN"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
