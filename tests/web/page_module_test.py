#!/usr/bin/env python3
"""The page's WebAssembly module under node, through the page's own CoreFile, against the
native tool on the same files: the listing and a refusal as `info` gives them, every
image drawn as `render` draws it (8 and 9-pixel columns, bit 7 blinking and iCE; cropped
to the block and in other code pages on a few), and its ANS and ASC forms, or their
failure, as `encode --input` gives them."""
import json
import os
import subprocess
import unittest

import web_fixtures
from scratch_folder import ScratchFolderCase
from web_fixtures import FIXTURES, OPTION_CASES, Drawing

MODULE_JS = os.environ["PANOCLIP_PAGE_MODULE"]
MODULE_WASM = os.path.splitext(MODULE_JS)[0] + ".wasm"
CORE_FILE = os.path.join(os.environ["PANOCLIP_SOURCE_DIR"], "tools", "web", "core_file.js")
PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "module_probe.js")
OPTIONS = [Drawing(8, False), Drawing(9, True)]
FORMS = ["ans", "asc"]
# Past the 2 GB that the module's memory may grow to.
TOO_LARGE = 3_000_000_000


class PageModule(ScratchFolderCase):
    def setUp(self):
        super().setUp()
        web_fixtures.make_files(self.folder.name)

    def probe(self, asked, open_sizes=()):
        """The module's answers to `asked` (module_probe.js's request)."""
        request = self.write("request.json", json.dumps({"files": asked, "open_sizes": list(open_sizes)}).encode())
        result = subprocess.run(["node", PROBE, MODULE_JS, MODULE_WASM, CORE_FILE, request], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return json.loads(result.stdout)

    def test_the_module_gives_what_the_tool_gives(self):
        expected = {repr(f): web_fixtures.listing(self.folder.name, f) for f in FIXTURES}
        asked = []
        for which, fixture in enumerate(FIXTURES):
            numbers = web_fixtures.sound_images(expected[repr(fixture)])
            asked.append({"path": self.path(fixture.name), "name": fixture.name, "format": fixture.format,
                          "draw": [[n - 1, drawing.page_options(), self.path(f"{which}-{n}-{drawing.columns}.rgba")]
                                   for n in numbers for drawing in OPTIONS],
                          "encode": [[n - 1, form, self.path(f"{which}-{n}.{form}")]
                                     for n in numbers for form in FORMS]})
        answers = self.probe(asked)["files"]
        drawn = 0
        for which, (fixture, answer) in enumerate(zip(FIXTURES, answers)):
            with self.subTest(fixture):
                wanted = expected[repr(fixture)]
                self.assertEqual(answer.get("listing", {"refused": answer.get("refused")}), wanted)
                for number in web_fixtures.sound_images(wanted):
                    for drawing in OPTIONS:
                        rgba, _ = web_fixtures.picture(self.folder.name, fixture, number, drawing)
                        self.assertEqual(self.read(f"{which}-{number}-{drawing.columns}.rgba"), rgba,
                                         f"image {number}, {drawing}")
                        drawn += 1
                    for form in FORMS:
                        made, message = web_fixtures.encoding(self.folder.name, fixture, number, form)
                        out = self.path(f"{which}-{number}.{form}")
                        if made is None:
                            self.assertEqual(answer["failures"].get(out), message)
                        else:
                            self.assertEqual(self.read(f"{which}-{number}.{form}"), made)
        # The files hold 8 sound images, each drawn twice; one ANSI form is too complex.
        self.assertEqual(drawn, 16)
        self.assertIn("too complex", " ".join(m for a in answers for m in a["failures"].values()))

    def test_damaged_and_refused_files_are_named(self):
        session, refused = (web_fixtures.listing(self.folder.name, FIXTURES[i]) for i in (0, 5))
        self.assertEqual(len(session["images"]), web_fixtures.SESSION_IMAGES)
        self.assertIn("does not decode", session["images"][web_fixtures.DAMAGED_IMAGE - 1]["damage"])
        self.assertTrue(refused["refused"].startswith("notes.txt: not a CMP, COM, ANS or screen file"))


    def test_images_are_drawn_cropped_and_in_other_code_pages_as_the_tool_draws_them(self):
        asked = [{"path": self.path(fixture.name), "name": fixture.name, "format": fixture.format,
                  "draw": [[number - 1, drawing.page_options(), self.path(f"case-{which}.rgba")]]}
                 for which, (fixture, number, drawing) in enumerate(OPTION_CASES)]
        answer = self.probe(asked)
        self.assertEqual([a["failures"] for a in answer["files"]], [{}] * len(OPTION_CASES))
        self.assertEqual(answer["codePages"], web_fixtures.FONT_CODE_PAGES)
        for which, (fixture, number, drawing) in enumerate(OPTION_CASES):
            with self.subTest(fixture=fixture, image=number, drawing=drawing):
                rgba, _ = web_fixtures.picture(self.folder.name, fixture, number, drawing)
                self.assertEqual(self.read(f"case-{which}.rgba"), rgba)
                # The option changes the picture, so that the module cannot pass by leaving it out.
                plain = Drawing(drawing.columns, drawing.ice)
                if fixture.name.endswith(".ans"):
                    self.assertEqual(web_fixtures.picture(self.folder.name, fixture, number, plain)[0], rgba)
                else:
                    self.assertNotEqual(web_fixtures.picture(self.folder.name, fixture, number, plain)[0], rgba)

    def test_a_code_page_without_a_font_is_refused(self):
        asked = [{"path": self.path("block.com"), "name": "block.com", "format": "",
                  "draw": [[0, Drawing(codepage=852).page_options(), self.path("drawn.rgba")]]}]
        self.assertEqual(list(self.probe(asked)["files"][0]["failures"].values()),
                         ["no font of code page 852 is built in (only of 437, 850, 857, 865 and 866): "
                          "choose another code page"])

    def test_a_page_taller_than_a_screen_is_drawn_whole(self):
        """Every row of an ANS file's page, in iCE colours where its SAUCE record asks for
        them, as render draws it; its ANS form of the first screen, as encode gives it."""
        tall = web_fixtures.Fixture("tall.ans")
        asked = [{"path": self.path("tall.ans"), "name": "tall.ans", "format": "",
                  "draw": [[0, Drawing().page_options(), self.path("drawn.rgba")]],
                  "encode": [[0, "ans", self.path("first.ans")]]}]
        self.assertEqual(self.probe(asked)["files"][0]["failures"], {})
        rgba, width = web_fixtures.picture(self.folder.name, tall, 1)
        self.assertEqual((width, len(rgba) // (width * 4)), (640, web_fixtures.TALL_ROWS * 16))
        self.assertEqual(self.read("drawn.rgba"), rgba)
        self.assertEqual(self.read("first.ans"), web_fixtures.encoding(self.folder.name, tall, 1, "ans")[0])

    def test_a_file_larger_than_the_memory_can_grow_to_is_refused(self):
        self.assertEqual(self.probe([], open_sizes=[TOO_LARGE, 100])["opened"],
                         ["it is larger than this page's memory can hold", None])


if __name__ == "__main__":
    unittest.main()
