#!/usr/bin/env python3
"""The web page in Debian's chromium, headless, driven through its DevTools protocol:
files chosen through its file input or dropped on it are listed as `info` lists them; every screen is
drawn as `render` draws it, with 9-pixel columns and iCE colours too, cropped to the
block and in other code pages, and an ANS page taller than a screen whole; the saved PNG,
ANS and ASC equal `render` and `encode --input`; a phone's width never scrolls sideways;
a long file holds a bounded number of canvases while scrolling; and the page asks
nothing of the network."""
import json
import os
import tempfile
import unittest

import page_probes
import web_fixtures
from devtools_pipe import Chromium
from page_probes import PageChecks, expected_listing
from scratch_folder import ScratchFolderCase
from web_fixtures import FIXTURES, Drawing, Fixture

PAGE = os.environ["PANOCLIP_WEB_PAGE"]
BROWSER_TIMEOUT = 60
# The pool's bound in page.js.
CANVAS_LIMIT = 48
PHONE_WIDTH = 390
LONG_FILE_IMAGES = 300
TALL_VIEW = 12000
# The files as a person chooses them: notes.txt once, by its kind.
CHOSEN = [f for f in FIXTURES if not f.format]


class PageInChromium(PageChecks, ScratchFolderCase):
    def setUp(self):
        super().setUp()
        web_fixtures.make_files(self.folder.name)
        self.chromium = Chromium(tempfile.mkdtemp(dir=self.folder.name), BROWSER_TIMEOUT)
        self.addCleanup(self.chromium.close)
        self.session = self.chromium.open_page("file://" + os.path.abspath(PAGE))
        self.run_in_page(page_probes.READY)

    def run_in_page(self, body, *arguments):
        return self.chromium.evaluate(
            self.session, f"(async function () {{ {page_probes.PRELUDE} {body} }}).apply(null, {json.dumps(arguments)})")

    def choose(self, names):
        document = self.chromium.call("DOM.getDocument", self.session)["root"]["nodeId"]
        node = self.chromium.call("DOM.querySelector", self.session, nodeId=document, selector="#files")["nodeId"]
        self.chromium.call("DOM.setFileInputFiles", self.session, nodeId=node, files=[self.path(n) for n in names])
        return self.run_in_page(page_probes.FILES_SHOWN, len(names))

    def assert_pictures(self, fixtures, drawing=Drawing()):
        """Every sound image of the shown `fixtures` is drawn as `render` draws it."""
        for section, fixture in enumerate(fixtures):
            for number in web_fixtures.sound_images(web_fixtures.listing(self.folder.name, fixture)):
                self.assert_picture(section, fixture, number, drawing)

    def test_files_chosen_are_listed_and_drawn_as_the_tool_draws_them(self):
        self.assertEqual(self.choose([f.name for f in CHOSEN]), f"{len(CHOSEN)} files shown, 8 images.")
        self.assertEqual(self.run_in_page(page_probes.LISTING), expected_listing(self.folder.name, CHOSEN))
        self.assert_pictures(CHOSEN)
        self.run_in_page(page_probes.TICK, "nine-columns")
        self.run_in_page(page_probes.TICK, "ice")
        self.assert_pictures(CHOSEN, Drawing(columns=9, ice=True))

    def test_files_dropped_on_the_page_are_shown(self):
        dropped = [CHOSEN[1], CHOSEN[2]]
        data = {"items": [], "files": [self.path(f.name) for f in dropped], "dragOperationsMask": 1}
        for event in ("dragEnter", "dragOver", "drop"):
            self.chromium.call("Input.dispatchDragEvent", self.session, type=event, x=100, y=300, data=data)
        self.run_in_page(page_probes.FILES_SHOWN, len(dropped))
        self.assertEqual(self.run_in_page(page_probes.LISTING), expected_listing(self.folder.name, dropped))
        self.assert_pictures(dropped)

    def test_a_refused_file_is_shown_when_read_as_asc(self):
        self.choose(["notes.txt"])
        self.run_in_page(page_probes.CHOOSE, "read-as", "asc")
        as_asc = [f for f in FIXTURES if f.format]
        self.assertEqual(self.run_in_page(page_probes.LISTING), expected_listing(self.folder.name, as_asc))
        self.assert_pictures(as_asc)

    def allow_downloads(self):
        self.downloads_folder = tempfile.mkdtemp(dir=self.folder.name)
        self.chromium.call("Browser.setDownloadBehavior", behavior="allowAndName", downloadPath=self.downloads_folder,
                           eventsEnabled=True)

    def downloads(self, count):
        """{name: bytes} of the next `count` downloads, once each is complete."""
        saved = {}
        for _ in range(count):
            begun = self.chromium.wait_for_event("Browser.downloadWillBegin")
            self.chromium.wait_for_event("Browser.downloadProgress",
                                         lambda p: p["guid"] == begun["guid"] and p["state"] == "completed")
            with open(os.path.join(self.downloads_folder, begun["guid"]), "rb") as f:
                saved[begun["suggestedFilename"]] = f.read()
        return saved

    def test_saved_files_equal_render_and_encode(self):
        self.allow_downloads()
        session = CHOSEN[0]
        self.choose([session.name])
        self.run_in_page(page_probes.TICK, "nine-columns")
        for form in ("png", "ans", "asc"):
            self.run_in_page(page_probes.SAVE, 0, 1, form)
        saved = self.downloads(3)
        self.assertEqual(sorted(saved), ["session-002.ans", "session-002.asc", "session-002.png"])
        for form in ("ans", "asc"):
            self.assertEqual(saved[f"session-002.{form}"], web_fixtures.encoding(self.folder.name, session, 2, form)[0])
        self.assert_saved_png(saved["session-002.png"], session, 2, Drawing(columns=9))
        # Image 4's ANSI form is too complex: the figure says so and nothing is saved.
        self.run_in_page(page_probes.SAVE, 0, 3, "ans")
        self.assertEqual(self.run_in_page(page_probes.FIGURE_MESSAGE, 0, 3),
                         web_fixtures.encoding(self.folder.name, session, 4, "ans")[1])
        self.run_in_page(page_probes.SAVE, 0, 3, "asc")
        self.assertEqual(list(self.downloads(1)), ["session-004.asc"])

    def test_a_crop_and_a_code_page_draw_and_save_as_render_with_them(self):
        self.allow_downloads()
        self.assert_option_cases(lambda names: self.downloads(len(names)))

    def test_a_page_taller_than_a_screen_is_drawn_whole(self):
        """An ANS file's page of more rows than a screen's, as render draws it, and cropped
        too: its block is the whole page."""
        tall = Fixture("tall.ans")
        self.assertEqual(self.choose([tall.name]), "1 file shown, 1 image.")
        self.assert_picture(0, tall, 1)
        self.run_in_page(page_probes.TICK, "crop")
        self.assert_picture(0, tall, 1, Drawing(crop=True))

    def test_a_phone_never_scrolls_sideways(self):
        self.chromium.call("Emulation.setDeviceMetricsOverride", self.session, width=PHONE_WIDTH, height=844,
                           deviceScaleFactor=3, mobile=True)
        self.choose([f.name for f in CHOSEN])
        self.run_in_page(page_probes.TICK, "nine-columns")
        measured = self.run_in_page("""
            await nextFrame();
            const canvas = document.querySelector("canvas");
            return {page: document.documentElement.scrollWidth, view: innerWidth,
                    widest: Math.max(...[...document.body.querySelectorAll("*")].map(e => e.getBoundingClientRect().right)),
                    canvas: canvas.getBoundingClientRect().width, rendering: getComputedStyle(canvas).imageRendering};
        """)
        self.assertEqual(measured["view"], PHONE_WIDTH)
        self.assertLessEqual(measured["page"], PHONE_WIDTH, measured)
        self.assertLessEqual(measured["widest"], PHONE_WIDTH, measured)
        self.assertGreater(measured["canvas"], PHONE_WIDTH * 0.9, "the screen fits the width")
        self.assertEqual(measured["rendering"], "pixelated")

    def test_a_long_file_holds_a_bounded_number_of_canvases(self):
        with open(self.path("worked.bin"), "rb") as screen:
            self.write("screen-file.bin", screen.read())
        web_fixtures.ok(self.folder.name, "encode", "--screen", "screen-file.bin", "--format", "cmp", "-o", "one.cmp")
        self.write("long.cmp", self.read("one.cmp") * LONG_FILE_IMAGES)
        # A view tall enough for more screens near it than the pool holds.
        self.chromium.call("Emulation.setDeviceMetricsOverride", self.session, width=1000, height=TALL_VIEW,
                           deviceScaleFactor=1, mobile=False)
        self.choose(["long.cmp"])
        scrolled = self.run_in_page("""
            let most = 0;
            for (let y = 0; y < document.documentElement.scrollHeight; y += innerHeight / 2) {
                scrollTo(0, y);
                await nextFrame();
                most = Math.max(most, document.querySelectorAll("canvas").length);
            }
            await nextFrame();
            const figures = document.querySelectorAll("figure");
            return {most, figures: figures.length, first: Boolean(figures[0].querySelector("canvas")),
                    last: Boolean(figures[figures.length - 1].querySelector("canvas"))};
        """)
        self.assertEqual(scrolled["figures"], LONG_FILE_IMAGES)
        self.assertEqual(scrolled["most"], CANVAS_LIMIT)
        self.assertEqual((scrolled["first"], scrolled["last"]), (False, True), "the far canvases were let go")

    def test_the_page_asks_nothing_of_the_network(self):
        self.choose([f.name for f in CHOSEN])
        self.assert_pictures(CHOSEN[:1])
        requested = [e["params"]["request"]["url"] for e in self.chromium.events
                     if e.get("method") == "Network.requestWillBeSent"]
        self.assertTrue(requested, "the page's own load was seen")
        self.assertEqual([url for url in requested if not url.startswith(("file:", "data:", "blob:"))], [])


if __name__ == "__main__":
    unittest.main()
