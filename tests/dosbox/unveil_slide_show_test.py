#!/usr/bin/env python3
"""UNVEIL's slide show in DOSBox, driven by real keys: each key brings the next image of
the three-image file over the one before, the key after the last ends the show, Esc ends
it at once, and a damaged image stops it with code 3 after the good ones; a show from
image N starts past an earlier image that does not decode.

KEYECHO stands before each show as a gate: its marker says the background is up and
still, and the key that opens it lets the show start. Each key of the show is sent once
the window shows the image before it."""
import tempfile
import unittest

import dosbox_harness as dosbox
from resident_program_test import Window
from unveil_test import BACKGROUND, DECODED, NOT_SHOWN, TEST_FILES

# Cells that each image of P3.CMP changes on the screen it is drawn over (the cursor
# blinks at the top left, outside all of them).
CHANGED_BY = {
    1: lambda row, column: 10 <= row <= 13 and 10 <= column <= 27,
    2: lambda row, column: row >= 14,
    3: lambda row, column: row == 11 and 12 <= column <= 19,
}
SECONDS = 120


def shows(*names):
    batch = []
    for name, tail in names:
        batch += ["SCRLOAD BG.BIN", f"KEYECHO {name}.MRK {name}.KEY 1",
                  f"RUNCODE {name}.TXT UNVEIL.COM {tail} > {name}M.TXT", f"SCRDUMP {name}.BIN"]
    return batch


class SlideShow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        batch = shows(("ALL", "P3 /S"), ("ESC", "P3 /N2 /S"), ("DMG", "D.CMP /S"), ("UND", "E /S"),
                      ("PAST", "E /N2 /S"))
        with tempfile.TemporaryDirectory() as scratch, \
                dosbox.interactive(TEST_FILES, batch, timeout=SECONDS) as run:
            window = Window(run, scratch)

            def opened_show(name):
                run.wait_for_file(f"{name}.MRK")
                background = window.picture()
                run.key("x")
                return background

            def after(before, number):
                return window.wait(lambda now: now.differs(before, CHANGED_BY[number]), f"image {number}")

            shown = after(opened_show("ALL"), 1)
            for number, key in ((2, "space"), (3, "Return")):
                run.key(key)
                shown = after(shown, number)
            run.key("a")
            after(opened_show("ESC"), 2)
            run.key("Escape")
            after(opened_show("DMG"), 1)
            run.key("space")
            opened_show("UND")
            shown = after(opened_show("PAST"), 2)
            run.key("space")
            after(shown, 3)
            run.key("Escape")
            run.finish()
            cls.results = {name.upper(): run.read(name) for name in run.names()}

    def assertShow(self, name, code, images, message=""):
        self.assertEqual(int(self.results[f"{name}.TXT"].split()[0]), code, f"the exit code of {name}")
        expected = BACKGROUND
        for number in images:
            expected = DECODED[number].over(expected)
        dosbox.assert_screens_equal(expected, self.results[f"{name}.BIN"])
        self.assertEqual(self.results[f"{name}M.TXT"].decode("ascii"), message)

    def test_each_key_brings_the_next_image_and_the_key_after_the_last_ends(self):
        self.assertShow("ALL", 0, (1, 2, 3))

    def test_escape_ends_the_show(self):
        self.assertShow("ESC", 0, (2,))

    def test_damaged_image_stops_the_show_after_the_good_ones(self):
        self.assertShow("DMG", NOT_SHOWN, (1,), "UNVEIL: image 2 of D.CMP is damaged\r\n")

    def test_show_stops_at_a_first_image_that_does_not_decode(self):
        self.assertShow("UND", NOT_SHOWN, (), "UNVEIL: image 1 of E.CMP is damaged\r\n")

    def test_show_from_an_image_past_one_that_does_not_decode(self):
        self.assertShow("PAST", 0, (2, 3))


if __name__ == "__main__":
    unittest.main(verbosity=2)
