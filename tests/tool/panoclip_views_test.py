#!/usr/bin/env python3
"""Tests of the views of screens that panoclip gives people: the web page of `html`, read
back character by character from Debian's chromium, and the coloured text of `decode
--text --colour`, read back by an SGR interpreter and through tmux."""
import html
import json
import os
import random
import re
import shlex
import subprocess
import tempfile
import unittest

import html5lib

from panoclip_tool_test import (COLUMNS, ESC, ROWS, SGR_RESET, TOOL, VGA_COLOURS, ToolTestCase, blank_screen, put,
                                read_png)

BROWSER_TIMEOUT = 120
BLINK_BIT = 0x80
TRANSPARENT = "rgba(0, 0, 0, 0)"
# Window widths: wide enough for 16-pixel text; narrower, where the text is 12 pixels and
# still fits; a narrow one, where it scrolls sideways in its box. PHONE and DESKTOP are a
# phone's and a laptop's widths.
WIDE, MEDIUM, SMALL, NARROW = 1200, 800, 640, 500
PHONE, DESKTOP = 390, 1366
# The font sizes the page chooses: the screen at 720 pixels, or at 560 in a narrow window.
DESKTOP_FONT, NARROW_FONT = "16px", "12px"
# The page's background, #1c1c1c, as a grey level, and the least width of a screen on a desktop.
PAGE_GREY = 0x1C
LEAST_DESKTOP_SCREEN = 640
# Chromium's headless window is at least this wide: a narrower page is shown in a frame.
SMALLEST_WINDOW = 500
# Along a line, a pixel below this share of the line's usual brightness is a seam: lines
# that join are even, and glyphs that meet at fractional pixels dip by 7-12 per cent.
SEAM_LEVEL = 0.95

# Added to a copy of the page: each character's computed colours and box, in the
# animations' shown phase and then three quarters of the way through them (the hidden
# phase of a blink), written into the document as JSON.
PROBE = """
(() => {
  const transparent = "rgba(0, 0, 0, 0)";
  const animations = document.getAnimations();
  const backgroundOf = (element) => {
    while (getComputedStyle(element).backgroundColor === transparent && element.parentElement) {
      element = element.parentElement;
    }
    return getComputedStyle(element).backgroundColor;
  };
  const cellsOf = (pre) => {
    const range = document.createRange(), cells = [];
    const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
    for (let node; (node = walker.nextNode());) {
      for (let i = 0; i < node.data.length; ++i) {
        if (node.data[i] === "\\n") continue;
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        const box = range.getBoundingClientRect(), style = getComputedStyle(node.parentElement);
        cells.push({character: node.data[i], colour: style.color, background: backgroundOf(node.parentElement),
                    animated: style.animationName !== "none", box: [box.left, box.top, box.width, box.height],
                    element: node.parentElement});
      }
    }
    return cells;
  };
  for (const animation of animations) {
    animation.pause();
    animation.currentTime = 0;
  }
  const figures = [...document.querySelectorAll("figure")].map((figure) => {
    const frame = figure.querySelector(".screen"), pre = figure.querySelector("pre");
    const box = frame.getBoundingClientRect(), screenBox = pre.getBoundingClientRect();
    return {
      caption: figure.querySelector("figcaption").textContent,
      text: pre.textContent,
      cells: cellsOf(pre),
      fontSize: getComputedStyle(pre).fontSize,
      frame: {left: box.left, right: box.right, top: box.top, bottom: box.bottom, scrollWidth: frame.scrollWidth,
              clientWidth: frame.clientWidth, overflowX: getComputedStyle(frame).overflowX},
      screenWidth: screenBox.width,
    };
  });
  for (const animation of animations) animation.currentTime = animation.effect.getComputedTiming().duration * 0.75;
  for (const figure of figures) {
    for (const cell of figure.cells) {
      cell.hidden = getComputedStyle(cell.element).color;
      delete cell.element;
    }
  }
  const out = document.createElement("output");
  out.id = "probe";
  const heading = document.querySelector("h1");
  out.textContent = JSON.stringify({title: document.title, heading: heading.textContent,
                                    headingFont: getComputedStyle(heading).fontFamily,
                                    pageBackground: getComputedStyle(document.documentElement).backgroundColor,
                                    lang: document.documentElement.lang,
                                    pageWidth: document.documentElement.scrollWidth, viewport: innerWidth, figures});
  // In a frame, the result goes into the page around it, which the browser dumps.
  (window.parent === window ? document : window.parent.document).body.append(out);
})();
"""


def css_rgb(colour):
    return "rgb(%d, %d, %d)" % colour


def rich_screen(seed):
    """Every code in turn, so that each of the 256 appears, in runs of 1 to 6 cells of
    random attributes, bit 7 included."""
    generator = random.Random(seed)
    screen = bytearray()
    while len(screen) < ROWS * COLUMNS * 2:
        attribute = generator.randrange(256)
        for _ in range(generator.randint(1, 6)):
            screen += bytes((len(screen) // 2 % 256, attribute))
    return screen[:ROWS * COLUMNS * 2]


def line_screen():
    """Lines down the whole screen in columns 10 (double) and 30 (single), a column of full
    blocks in column 50 and one of grey background in column 40, and lines across
    columns 52-79 in rows 12 (double) and 18 (single), in white on black."""
    screen = blank_screen(0x0F)
    for row in range(ROWS):
        put(screen, row, 10, b"\xba", 0x0F)
        put(screen, row, 30, b"\xb3", 0x0F)
        put(screen, row, 40, b" ", 0x70)
        put(screen, row, 50, b"\xdb", 0x0F)
    put(screen, 12, 52, b"\xcd" * 28, 0x0F)
    put(screen, 18, 52, b"\xc4" * 28, 0x0F)
    return bytes(screen)


SGR_SEQUENCE = re.compile(r"\x1b\[([0-9;]*)m|(.)", re.S)


def read_sgr(text):
    """(character, foreground, background, blinks) of each character that `text` writes,
    as a terminal reads its SGR sequences, and the text without them. Any other
    sequence shows as an ESC among the characters."""
    foreground = background = None
    blinks = False
    cells, plain = [], []
    for match in SGR_SEQUENCE.finditer(text):
        if match.group(2) is not None:
            plain.append(match.group(2))
            if match.group(2) != "\n":
                cells.append((match.group(2), foreground, background, blinks))
            continue
        parameters = [int(p) if p else 0 for p in match.group(1).split(";")]
        i = 0
        while i < len(parameters):
            code = parameters[i]
            if code == 0:
                foreground = background = None
                blinks = False
            elif code in (5, 25):
                blinks = code == 5
            elif code in (38, 48) and parameters[i + 1] == 2:
                colour = tuple(parameters[i + 2:i + 5])
                foreground, background = (colour, background) if code == 38 else (foreground, colour)
                i += 4
            elif code in (39, 49):
                foreground, background = (None, background) if code == 39 else (foreground, None)
            else:
                raise AssertionError(f"SGR {code} in {match.group(0)!r}")
            i += 1
    return cells, "".join(plain)


def expected_sgr_cells(screen, text):
    characters = text.replace("\n", "")
    return [(characters[i], VGA_COLOURS[screen[2 * i + 1] & 0x0F], VGA_COLOURS[screen[2 * i + 1] >> 4 & 0x07],
             bool(screen[2 * i + 1] & BLINK_BIT)) for i in range(ROWS * COLUMNS)]


class ViewTestCase(ToolTestCase):
    def setUp(self):
        super().setUp()
        self.write("existing", b"old content")

    def decoded(self, source, *options):
        """The screen and the text that decode gives for `source`."""
        self.ok("decode", source, *options, "-o", self.path("decoded.bin"))
        return self.read("decoded.bin"), self.ok("decode", source, *options, "--text").decode("utf-8")

    def browser(self, *options):
        profile = tempfile.mkdtemp(dir=self.folder.name)
        command = ["chromium", "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", *options]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        # Its crash reports' folder, which it makes under the configuration folder, goes with the profile.
        environment = dict(os.environ, XDG_CONFIG_HOME=profile, XDG_CACHE_HOME=profile)
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=BROWSER_TIMEOUT,
                                env=environment)
        self.assertEqual(result.returncode, 0, result.stderr[-2000:])
        return result.stdout

    def three_image_file(self):
        screen = rich_screen(1)
        screen_file = self.write("screen.bin", bytes(screen))
        for block, at in (("0,0,24,79", "0,0"), ("3,10,12,49", "10,30"), ("20,0,24,79", "0,0")):
            self.ok("encode", "--screen", screen_file, "--format", "cmp", "--block", block, "--at", at, "--append",
                    "-o", self.path("three.cmp"))
        return self.path("three.cmp")


class WebPages(ViewTestCase):
    def page(self, source, *options):
        self.ok("html", source, *options, "-o", self.path("page.html"))
        return self.read("page.html")

    def read_page(self, width=MEDIUM, reduced_motion=False):
        """What the browser shows of page.html: read from a copy with the probe added."""
        page = self.read("page.html").decode("utf-8")
        self.assertEqual(page.count("</body>"), 1)
        probe = self.write("probe.html", page.replace("</body>", f"<script>{PROBE}</script>\n</body>").encode())
        motion = ["--force-prefers-reduced-motion"] if reduced_motion else []
        url, window = self.framed("probe.html", width)
        dom = self.browser(f"--window-size={window},1000", "--allow-file-access-from-files", *motion,
                           "--virtual-time-budget=1000", "--dump-dom", url)
        found = re.search(rb'<output id="probe">(.*?)</output>', dom, re.S)
        self.assertIsNotNone(found, dom[-2000:])
        return json.loads(html.unescape(found.group(1).decode("utf-8")))

    def assert_in_a_grid(self, cells):
        """Every character's box is its cell of 80 x 25 equal cells, which meet without gaps."""
        left, top = cells[0]["box"][:2]
        width, height = cells[1]["box"][0] - left, cells[COLUMNS]["box"][1] - top
        self.assertGreater(width, 0)
        self.assertGreater(height, 0)
        misplaced = [(i // COLUMNS, i % COLUMNS, cell["box"]) for i, cell in enumerate(cells)
                     if any(abs(got - wanted) > 0.01 for got, wanted in
                            zip(cell["box"], (left + i % COLUMNS * width, top + i // COLUMNS * height, width, height)))]
        self.assertEqual(misplaced[:5], [], "characters off the grid (row, column, box)")

    def caption(self, source, number, *options):
        """The caption of image `number`: its number, and its block and place as info gives them."""
        image = json.loads(self.ok("info", source, *options, "--json"))["images"][number - 1]
        block, at = ",".join(map(str, image["block"])), ",".join(map(str, image["at"]))
        return f"Image {number}: block {block}, shown at {at}"

    def assert_figure_shows(self, figure, caption, screen, text, ice=False, motion=True):
        self.assertEqual(figure["caption"], caption)
        self.assertEqual(figure["text"], text)
        characters = text.replace("\n", "")
        cells = figure["cells"]
        self.assertEqual(len(cells), ROWS * COLUMNS)
        differing = []
        for i, cell in enumerate(cells):
            attribute = screen[2 * i + 1]
            foreground = css_rgb(VGA_COLOURS[attribute & 0x0F])
            background = css_rgb(VGA_COLOURS[attribute >> 4 & (0x0F if ice else 0x07)])
            blinks = bool(attribute & BLINK_BIT) and not ice and motion
            expected = (characters[i], foreground, background, blinks, TRANSPARENT if blinks else foreground)
            shown = (cell["character"], cell["colour"], cell["background"], cell["animated"], cell["hidden"])
            if shown != expected:
                differing.append((i // COLUMNS, i % COLUMNS, shown, expected))
        self.assertEqual(differing[:3], [], "cells (row, column, shown, expected) that differ")
        self.assert_in_a_grid(cells)

    def assert_valid_page(self, data):
        """An HTML5 document without parse errors, in UTF-8, that loads nothing from outside."""
        data.decode("utf-8")
        parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
        document = parser.parse(data)
        self.assertEqual(parser.errors, [])
        elements = list(document.iter())
        self.assertEqual([e.tag for e in elements if e.tag in ("script", "link", "img", "iframe", "object", "embed",
                                                                "base", "audio", "video", "source")], [])
        self.assertEqual([e.tag for e in elements if set(e.attrib) & {"src", "href", "srcset", "data", "style"}], [])
        style = "".join(e.text or "" for e in elements if e.tag == "style")
        self.assertNotIn("url(", style)
        self.assertNotIn("@import", style)
        return document

    def test_every_image_of_a_cmp_file(self):
        source = self.three_image_file()
        self.assert_valid_page(self.page(source))
        shown = self.read_page()
        self.assertEqual(shown["title"], "three.cmp")
        self.assertEqual(len(shown["figures"]), 3)
        for number, figure in enumerate(shown["figures"], 1):
            with self.subTest(image=number):
                screen, text = self.decoded(source, "--image", str(number))
                self.assert_figure_shows(figure, self.caption(source, number), screen, text)

    def test_one_screen_of_each_kind_of_file(self):
        rich = self.write("rich.bin", bytes(rich_screen(2)))
        self.ok("encode", "--screen", rich, "--format", "com", "--block", "2,5,14,64", "--at", "18,40",
                "-o", self.path("block.com"))
        art = (ESC + b"[2J" + ESC + b"[1;33;44mYellow on blue " + ESC + b"[5;31mblinking red" + ESC + b"[0m\r\n"
               + b"\xc9\xcd\xbb <&> \x01\x02\xfe" + ESC + b"[12;70H" + ESC + b"[7m reversed " + ESC + b"[1;37;41m"
               + b"\xdb\xb2\xb1\xb0" * 30)
        self.write("art.ans", art)
        self.write("art.txt", art)
        cases = [("image 2 of three", self.three_image_file(), ["--image", "2"], 2),
                 ("self-display file", self.path("block.com"), [], 1),
                 ("ANS file", self.path("art.ans"), [], 1),
                 ("ANS file by --format", self.path("art.txt"), ["--format", "ans"], 1),
                 ("screen file", rich, [], 1)]
        for name, source, options, number in cases:
            with self.subTest(name):
                self.assert_valid_page(self.page(source, *options))
                shown = self.read_page()
                self.assertEqual(len(shown["figures"]), 1)
                screen, text = self.decoded(source, *options)
                self.assertNotEqual(screen, bytes(blank_screen()))
                formats = options if options[:1] == ["--format"] else []
                self.assert_figure_shows(shown["figures"][0], self.caption(source, number, *formats), screen, text)

    def test_bit_7_blinks_brightens_or_stays_shown(self):
        screen = rich_screen(3)
        source = self.write("rich.bin", bytes(screen))
        decoded_text = self.decoded(source)[1]
        cases = [("blinks", [], {}, {}), ("brightens", ["--ice"], {"ice": True}, {}),
                 ("reduced motion", [], {"motion": False}, {"reduced_motion": True})]
        for name, options, expected, browser in cases:
            with self.subTest(name):
                self.page(source, *options)
                figure = self.read_page(**browser)["figures"][0]
                self.assert_figure_shows(figure, self.caption(source, 1), screen, decoded_text, **expected)

    def test_the_screen_keeps_its_look_at_any_width(self):
        """At every width the screen is its grid of cells, in a box within the window that
        scrolls sideways what does not fit; the page itself never does."""
        source = self.write("rich.bin", bytes(rich_screen(4)))
        screen, text = self.decoded(source)
        self.page(source)
        for width, font in ((WIDE, DESKTOP_FONT), (MEDIUM, DESKTOP_FONT), (SMALL, NARROW_FONT), (NARROW, NARROW_FONT)):
            with self.subTest(width=width):
                shown = self.read_page(width)
                figure = shown["figures"][0]
                self.assert_figure_shows(figure, self.caption(source, 1), screen, text)
                self.assertEqual(figure["fontSize"], font)
                self.assertLessEqual(figure["frame"]["right"], shown["viewport"])
                self.assertLessEqual(shown["pageWidth"], shown["viewport"])
                fits = figure["cells"][-1]["box"][0] + figure["cells"][-1]["box"][2] <= figure["frame"]["right"]
                if not fits:
                    self.assertEqual(figure["frame"]["overflowX"], "auto")
                    self.assertEqual(figure["frame"]["scrollWidth"], round(figure["screenWidth"]))

    def test_a_phone_and_a_desktop(self):
        """The page as chromium draws it 390 and 1366 pixels wide: screens on a dark page
        under a sans-serif heading; on the phone a 12-pixel font in a box that scrolls
        sideways, on the desktop the whole screen at 16 pixels, at least 640 wide."""
        screen = blank_screen()
        put(screen, 0, 0, b"C:\\>", 0x07)
        source = self.write("prompt.bin", bytes(screen))
        self.assert_valid_page(self.page(source))
        for width in (PHONE, DESKTOP):
            with self.subTest(width=width):
                shown = self.read_page(width)
                figure = shown["figures"][0]
                frame = figure["frame"]
                self.assertEqual((shown["lang"], shown["pageBackground"]), ("en", css_rgb((PAGE_GREY,) * 3)))
                self.assertIn("sans-serif", shown["headingFont"])
                self.assertNotIn("monospace", shown["headingFont"])
                self.assertLessEqual(shown["pageWidth"], width)
                self.assertGreaterEqual(frame["left"], 0)
                self.assertLessEqual(frame["right"], width)
                if width == PHONE:
                    self.assertEqual(figure["fontSize"], NARROW_FONT)
                    self.assertEqual(frame["overflowX"], "auto")
                    self.assertGreater(frame["scrollWidth"], frame["clientWidth"])
                else:
                    self.assertEqual(figure["fontSize"], DESKTOP_FONT)
                    self.assertGreaterEqual(figure["screenWidth"], LEAST_DESKTOP_SCREEN)
                    self.assertEqual(frame["scrollWidth"], frame["clientWidth"])
                pixels = self.screenshot(width)
                middle = int((frame["top"] + frame["bottom"]) / 2)
                self.assertEqual(pixels[2][2], PAGE_GREY, "the page's background")
                # The screen's black runs to the edge of its box, and the page goes on beside it.
                self.assertLess(pixels[middle][int(frame["right"]) - 2], PAGE_GREY // 2, "inside the box's right edge")
                self.assertEqual(pixels[middle][min(int(frame["right"]) + 2, width - 1)], PAGE_GREY, "beside the box")

    def framed(self, name, width):
        """The address that shows the page `name` `width` wide, and the window's width for it:
        a page narrower than a window can be is shown in a frame at the window's left."""
        if width >= SMALLEST_WINDOW:
            return "file://" + self.path(name), width
        self.write("frame.html", f'<!DOCTYPE html><html><body style="margin:0"><iframe src="{name}" '
                                 f'style="border:0;display:block;width:{width}px;height:1000px"></iframe>'
                                 f'</body></html>'.encode())
        return "file://" + self.path("frame.html"), SMALLEST_WINDOW

    def screenshot(self, width):
        """The page as the browser draws it in a window `width` wide: rows of grey levels."""
        url, window = self.framed("page.html", width)
        self.browser(f"--window-size={window},1000", "--hide-scrollbars", "--screenshot=" + self.path("shot.png"), url)
        grey = subprocess.run(["convert", self.path("shot.png"), "-colorspace", "gray", "-depth", "8", "gray:-"],
                              stdout=subprocess.PIPE, check=True, timeout=60).stdout
        self.assertEqual(len(grey), window * 1000)
        return [grey[y * window:y * window + width] for y in range(1000)]

    def test_box_lines_join(self):
        """In the browser's own drawing, the lines down and across the screen, the column of
        full blocks and the column of background run on from cell to cell without a seam:
        no pixel along a line is much dimmer than the line's usual brightness."""
        self.page(self.write("lines.bin", line_screen()))
        for width in (WIDE, MEDIUM, SMALL):
            with self.subTest(width=width):
                cells = self.read_page(width)["figures"][0]["cells"]
                pixels = self.screenshot(width)
                left, top, cell_width, cell_height = cells[0]["box"]

                def inside(first, count, size, origin):
                    """The pixels wholly inside cells first to first + count - 1, the edge pixels left out."""
                    return range(int(origin + first * size) + 1, int(origin + (first + count) * size) - 1)

                lines = {f"column {column}": [max(pixels[y][x] for x in inside(column, 1, cell_width, left))
                                              for y in inside(0, ROWS, cell_height, top)] for column in (10, 30)}
                lines.update({f"column {column}": [min(pixels[y][x] for x in inside(column, 1, cell_width, left))
                                                   for y in inside(0, ROWS, cell_height, top)] for column in (40, 50)})
                lines.update({f"row {row}": [max(pixels[y][x] for y in inside(row, 1, cell_height, top))
                                             for x in inside(52, 28, cell_width, left)] for row in (12, 18)})
                for name, brightness in lines.items():
                    usual = sorted(brightness)[len(brightness) // 2]
                    self.assertGreater(usual, 100, name)
                    seams = [i for i, level in enumerate(brightness) if level < usual * SEAM_LEVEL]
                    self.assertEqual(seams, [], f"pixels along the line in {name} dimmer than {SEAM_LEVEL} of {usual}")

    def test_a_run_of_cells_is_one_element(self):
        screen = blank_screen()
        put(screen, 2, 10, b"x" * 10, 0x1E)
        put(screen, 2, 20, b"y" * 10, 0x4F)
        put(screen, 5, 70, b"z" * 20, 0x1E)
        pre = self.assert_valid_page(self.page(self.write("runs.bin", bytes(screen)))).find(".//pre")
        runs = [(span.tag, span.get("class"), span.text) for span in pre]
        self.assertEqual([text for _, _, text in runs], ["x" * 10, "y" * 10, "z" * 10 + "\n" + "z" * 10])
        self.assertEqual({tag for tag, _, _ in runs}, {"span"})
        self.assertEqual(runs[0][1], runs[2][1])
        self.assertNotEqual(runs[0][1], runs[1][1])
        blank = self.assert_valid_page(self.page(self.write("blank.bin", bytes(blank_screen())))).find(".//pre")
        self.assertEqual((len(blank), blank.text), (0, (" " * COLUMNS + "\n") * ROWS))

    def test_titles_are_shown_as_given(self):
        source = self.write("screen.bin", bytes(rich_screen(5)))
        cases = [
            ("markup", "</title><script>alert(1)</script> & &amp; <b>", "</title><script>alert(1)</script> & &amp; <b>"),
            ("not UTF-8 and controls", b"caf\xc3\xa9 \xff\xc3 \x01\x7f end".decode("utf-8", "surrogateescape"),
             "caf\u00e9 \ufffd\ufffd \ufffd\ufffd end"),
            ("overlong and surrogate", b"\xc0\xaf\xed\xa0\x80!".decode("utf-8", "surrogateescape"),
             "\ufffd" * 5 + "!"),
            ("four-byte characters", "\U0001F600 \u263a", "\U0001F600 \u263a"),
        ]
        for name, title, shown_title in cases:
            with self.subTest(name):
                self.assert_valid_page(self.page(source, "--title", title))
                shown = self.read_page()
                self.assertEqual((shown["title"], shown["heading"]), (shown_title, shown_title))
        os.mkdir(self.path("Folder.Name"))
        self.page(self.write("Folder.Name/SESSION.CMP", self.read("screen.bin")))
        self.assertEqual(self.read_page()["title"], "SESSION.CMP")

    def test_failures_as_for_render(self):
        good = self.path("good.cmp")
        screen = self.write("screen.bin", bytes(rich_screen(6)))
        self.ok("encode", "--screen", screen, "--format", "cmp", "--block", "0,0,0,7", "-o", good)
        self.write("many.cmp", self.read("good.cmp") * 10000)
        os.mkdir(self.path("a_folder"))
        existing = self.path("existing")
        cases = [
            ("no output for standard input", ["html", "-"], 2, b"html of standard input needs -o OUT"),
            ("no output for a FILE of the name it would write", ["html", self.write("saved.HTML", self.read("good.cmp"))],
             2, b"the name it would write is FILE's own"),
            ("two files", ["html", good, good, "-o", existing], 2, b"one FILE"),
            ("image zero", ["html", good, "--image", "0", "-o", existing], 2, b"--image"),
            ("blink and ice", ["html", good, "--blink", "--ice", "-o", existing], 2, b"exclude each other"),
            ("blank title", ["html", good, "--title", " ", "-o", existing], 2, b"--title"),
            ("missing file", ["html", self.path("nothing"), "-o", existing], 2, b"No such file"),
            ("unknown format", ["html", good, "--format", "bmp", "-o", existing], 2, b"--format takes ans or asc"),
            ("undecodable file", ["html", self.write("input.bin", b"\xff\xfe" + b"\0" * 20), "-o", existing], 1,
             b"not a CMP, COM, ANS or screen file"),
            ("image beyond the last", ["html", good, "--image", "2", "-o", existing], 1, b"there is no image 2"),
            ("more images than a page shows", ["html", self.path("many.cmp"), "-o", existing], 1,
             b"at most 9999 images"),
            ("OUT a directory", ["html", good, "-o", self.path("a_folder")], 1, b"Is a directory"),
            ("colour without text", ["decode", good, "--colour", "-o", existing], 2, b"--colour"),
            ("colour and color", ["decode", good, "--text", "--colour", "--color"], 2, b"--colour and --color"),
        ]
        for name, args, code, message in cases:
            with self.subTest(name):
                self.expect_failure(code, args, message)
        self.ok("html", self.path("many.cmp"), "--image", "10000", "-o", existing)
        self.assertIn(b"Image 10000", self.read("existing"))


# Added to a page that holds an SVG picture inline: the text that selecting the whole
# picture gives, and where each of its characters starts, written into the document.
SVG_PROBE = """
(() => {
  const svg = document.querySelector("svg");
  getSelection().selectAllChildren(svg);
  const rows = [...svg.querySelectorAll("text")].map((text) => ({
    starts: [...Array(text.getNumberOfChars()).keys()].map((i) => {
      const point = text.getStartPositionOfChar(i);
      return [point.x, point.y];
    })}));
  const out = document.createElement("output");
  out.id = "probe";
  out.textContent = JSON.stringify({selected: getSelection().toString(), rows});
  document.body.append(out);
})();
"""


class SvgPictures(ViewTestCase):
    """render's SVG pictures as a browser draws them: the PNG's pixels, and the screen's
    characters as text that a selection takes, each where its cell is."""

    def svg_screenshot(self, svg, width, height):
        """The browser's picture of `svg` in a window of its size, as rows of (r, g, b)."""
        self.browser(f"--window-size={width},{height}", "--force-device-scale-factor=1", "--hide-scrollbars",
                     f"--screenshot={self.path('shot.png')}", "file://" + svg)
        size = subprocess.run(["identify", "-format", "%w %h", self.path("shot.png")], capture_output=True,
                              timeout=BROWSER_TIMEOUT, check=True).stdout
        self.assertEqual(size, b"%d %d" % (width, height))
        rgb = subprocess.run(["convert", self.path("shot.png"), "-depth", "8", "rgb:-"], capture_output=True,
                             timeout=BROWSER_TIMEOUT, check=True).stdout
        return [[tuple(rgb[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]

    def test_drawn_as_the_png(self):
        three = self.three_image_file()
        cases = [([], 640, 400), (["--columns", "9", "--ice"], 720, 400), (["--image", "2", "--crop"], 320, 160),
                 (["--image", "2", "--crop", "--columns", "9", "--scale", "2"], 720, 320)]
        for options, width, height in cases:
            with self.subTest(options=options):
                self.ok("render", three, *options, "-o", self.path("picture.png"))
                self.ok("render", three, *options, "-o", self.path("picture.svg"))
                _, _, expected = read_png(self.path("picture.png"))
                shown = self.svg_screenshot(self.path("picture.svg"), width, height)
                differing = [(x, y) for y in range(height) for x in range(width) if shown[y][x] != expected[y][x]]
                self.assertEqual(differing[:5], [], f"{len(differing)} pixels differ")

    def test_text_selected_over_its_cells(self):
        source = self.write("screen.bin", bytes(rich_screen(3)))
        for cell_width in (8, 9):
            with self.subTest(cell_width=cell_width):
                self.ok("render", source, "--columns", str(cell_width), "-o", self.path("picture.svg"))
                svg = self.read("picture.svg").decode("utf-8").split("?>", 1)[1]
                self.write("probe.html", f"<!DOCTYPE html><html><body style='margin:0'>{svg}"
                                         f"<script>{SVG_PROBE}</script></body></html>".encode())
                dom = self.browser("--window-size=800,500", "--virtual-time-budget=1000", "--dump-dom",
                                   "file://" + self.path("probe.html"))
                found = re.search(rb'<output id="probe">(.*?)</output>', dom, re.S)
                self.assertIsNotNone(found, dom[-2000:])
                probe = json.loads(html.unescape(found.group(1).decode("utf-8")))
                rows = [row.rstrip(" ") for row in self.ok("decode", source, "--text").decode().splitlines()]
                self.assertEqual(probe["selected"].split(), " ".join(rows).split())
                for row, (text, shown) in enumerate(zip(rows, probe["rows"])):
                    self.assertEqual(shown["starts"], [[column * cell_width, row * 16 + 12] for column in range(len(text))])


class ColourText(ViewTestCase):
    def coloured(self, source, *options):
        output = self.ok("decode", source, *options, "--text", "--colour")
        self.assertEqual(self.ok("decode", source, *options, "--text", "--color"), output)
        return output

    def test_every_cell_reads_back_in_its_colours(self):
        source = self.write("rich.bin", bytes(rich_screen(7)))
        self.ok("encode", "--screen", source, "--format", "cmp", "--block", "4,4,20,70", "--at", "6,9", "--append",
                "-o", self.path("two.cmp"))
        self.ok("encode", "--screen", source, "--format", "cmp", "--append", "-o", self.path("two.cmp"))
        self.write("art.ans", ESC + b"[1;36;41mcyan on red" + ESC + b"[5m blinking" + ESC + b"[0m\r\n\xc9\xcd\xbb")
        cases = [("screen file", source, []), ("image 1 of two", self.path("two.cmp"), ["--image", "1"]),
                 ("ANS file", self.path("art.ans"), [])]
        for name, path, options in cases:
            with self.subTest(name):
                screen, text = self.decoded(path, *options)
                output = self.coloured(path, *options)
                cells, plain = read_sgr(output.decode("utf-8"))
                self.assertEqual(plain, text)
                differing = [(i // COLUMNS, i % COLUMNS, got, wanted) for i, (got, wanted) in
                             enumerate(zip(cells, expected_sgr_cells(screen, text))) if got != wanted]
                self.assertEqual(differing[:3], [], "cells (row, column, read back, expected) that differ")
                self.assertEqual(len(cells), ROWS * COLUMNS)
                lines = output.split(b"\n")
                self.assertEqual(lines[-1], b"")
                self.assertEqual([line.endswith(SGR_RESET) for line in lines[:-1]], [True] * ROWS)

    def test_screen_file_and_colour_text_together(self):
        source = self.write("rich.bin", bytes(rich_screen(8)))
        output = self.ok("decode", source, "--text", "--colour", "-o", self.path("out.bin"))
        self.assertEqual(self.read("out.bin"), self.read("rich.bin"))
        self.assertEqual(output, self.coloured(source))

    def test_through_tmux(self):
        """The text written to a terminal of 80 x 26 that tmux keeps: each cell of the
        screen as capture-pane reads it back, in its character and colours."""
        source = self.write("rich.bin", bytes(rich_screen(9)))
        screen, text = self.decoded(source)
        socket = self.path("tmux.socket")
        config = self.write("tmux.conf", b"set -g status off\n")
        tmux = ["tmux", "-u", "-S", socket, "-f", config]
        # The pane signals once the text is written, and waits to be read.
        command = (f"{shlex.quote(TOOL)} decode {shlex.quote(source)} --text --colour; "
                   f"tmux -S {shlex.quote(socket)} wait-for -S written; cat")
        environment = dict(os.environ, LANG="C.UTF-8")
        subprocess.run(tmux + ["new-session", "-d", "-x", str(COLUMNS), "-y", str(ROWS + 1), command],
                       check=True, timeout=30, env=environment)
        self.addCleanup(subprocess.run, tmux + ["kill-server"], timeout=30)
        subprocess.run(tmux + ["wait-for", "written"], check=True, timeout=30)
        captured = subprocess.run(tmux + ["capture-pane", "-e", "-p", "-N", "-S", "0", "-E", str(ROWS - 1)],
                                  stdout=subprocess.PIPE, check=True, timeout=30, env=environment).stdout
        cells, plain = read_sgr(captured.decode("utf-8"))
        self.assertEqual(plain.replace("\n", ""), text.replace("\n", ""))
        differing = [(i // COLUMNS, i % COLUMNS, got, wanted) for i, (got, wanted) in
                     enumerate(zip(cells, expected_sgr_cells(screen, text))) if got != wanted]
        self.assertEqual(differing[:3], [], "cells (row, column, in tmux, expected) that differ")
        self.assertEqual(len(cells), ROWS * COLUMNS)


class HelpTexts(ViewTestCase):
    def test_help_lists_the_views(self):
        self.assertIn(b"  html ", self.ok("--help"))
        self.assertIn(b"--colour", self.ok("decode", "--help"))
        self.assertTrue(self.ok("html", "--help").startswith(b"usage: panoclip html FILE"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
