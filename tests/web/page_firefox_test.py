#!/usr/bin/env python3
"""The web page in a second engine, Debian's firefox-esr, headless, driven through
Marionette: files chosen through its file input are listed as `info` lists them, the
screens drawn as `render` draws them (with 9-pixel columns and iCE colours too, cropped
to the block and in other code pages, and an ANS page taller than a screen whole), and
the saved PNG, ANS and ASC equal `render` and `encode --input`."""
import os
import tempfile
import time
import unittest

import page_probes
import web_fixtures
from marionette import Firefox
from page_probes import PageChecks, expected_listing
from scratch_folder import ScratchFolderCase
from web_fixtures import FIXTURES, Drawing, Fixture

PAGE = os.environ["PANOCLIP_WEB_PAGE"]
BROWSER_TIMEOUT = 60
CHOSEN = [f for f in FIXTURES if not f.format]


class PageInFirefox(PageChecks, ScratchFolderCase):
    def setUp(self):
        super().setUp()
        web_fixtures.make_files(self.folder.name)
        self.downloads = tempfile.mkdtemp(dir=self.folder.name)
        self.firefox = Firefox(tempfile.mkdtemp(dir=self.folder.name), self.downloads, BROWSER_TIMEOUT)
        self.addCleanup(self.firefox.close)
        self.firefox.call("WebDriver:Navigate", url="file://" + os.path.abspath(PAGE))
        self.run_in_page(page_probes.READY)

    def run_in_page(self, body, *arguments):
        return self.firefox.run_in_page(f"async function () {{ {page_probes.PRELUDE} {body} }}", *arguments)

    def saved(self, name):
        """The bytes of the download `name`, once Firefox has finished it; the file is then
        removed, so that a later download of the same name takes that name again. Firefox
        makes the file empty, writes NAME.part and then renames it, and no download here
        is empty."""
        path = os.path.join(self.downloads, name)
        deadline = time.monotonic() + BROWSER_TIMEOUT
        while not os.path.exists(path) or os.path.exists(path + ".part") or not os.path.getsize(path):
            self.assertLess(time.monotonic(), deadline, f"{name} was not saved")
            time.sleep(0.05)
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        return data

    def choose(self, names):
        files = self.firefox.element("#files")
        self.firefox.call("WebDriver:ElementSendKeys", id=files, text="\n".join(self.path(name) for name in names))
        return self.run_in_page(page_probes.FILES_SHOWN, len(names))

    def test_the_page_works_in_firefox(self):
        self.choose([f.name for f in CHOSEN])
        self.assertEqual(self.run_in_page(page_probes.LISTING), expected_listing(self.folder.name, CHOSEN))
        for section, fixture in enumerate(CHOSEN):
            for number in web_fixtures.sound_images(web_fixtures.listing(self.folder.name, fixture)):
                self.assert_picture(section, fixture, number)
        self.run_in_page(page_probes.TICK, "nine-columns")
        self.run_in_page(page_probes.TICK, "ice")
        session = CHOSEN[0]
        self.assert_picture(0, session, 1, Drawing(columns=9, ice=True))
        for form in ("png", "ans", "asc"):
            self.run_in_page(page_probes.SAVE, 0, 1, form)
        for form in ("ans", "asc"):
            self.assertEqual(self.saved(f"session-002.{form}"),
                             web_fixtures.encoding(self.folder.name, session, 2, form)[0])
        self.assert_saved_png(self.saved("session-002.png"), session, 2, Drawing(columns=9, ice=True))

    def test_a_crop_and_a_code_page_draw_and_save_as_render_with_them(self):
        self.assert_option_cases(lambda names: {name: self.saved(name) for name in names})

    def test_a_page_taller_than_a_screen_is_drawn_whole(self):
        tall = Fixture("tall.ans")
        self.choose([tall.name])
        self.assert_picture(0, tall, 1)


if __name__ == "__main__":
    unittest.main()
