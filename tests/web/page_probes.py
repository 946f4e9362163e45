"""What the tests of the page run in it, in any browser: bodies of async JavaScript
functions that return what they read (each browser's driver wraps them), and the checks
that both browsers' tests make of what they return."""
import base64

import web_fixtures
from panoclip_tool_test import read_png

# Every wait in the page is bounded.
PAGE_WAIT_MS = 20000

PRELUDE = f"""
const until = (check, what) => new Promise((resolve, reject) => {{
    const deadline = performance.now() + {PAGE_WAIT_MS};
    (function poll() {{
        const found = check();
        if (found) resolve(found);
        else if (performance.now() > deadline) reject(new Error("waited in vain for " + what));
        else setTimeout(poll, 10);
    }})();
}});
const nextFrame = () => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));
const figureAt = (section, index) =>
    document.querySelectorAll("#shown-files section")[section].querySelectorAll("figure")[index];
"""

READY = """await until(() => "ready" in document.body.dataset, "the module to start"); return true;"""

# The status line once `count` files are shown.
FILES_SHOWN = """
const status = document.getElementById("status");
return await until(() => status.textContent.startsWith(arguments[0] + " file") && status.textContent, "the files");
"""

LISTING = """
return [...document.querySelectorAll("#shown-files section")].map(section => ({
    heading: section.querySelector("h2").textContent,
    refused: section.querySelector(".refused")?.textContent ?? null,
    figures: [...section.querySelectorAll("figure")].map(figure => ({
        caption: figure.querySelector(".caption").textContent,
        message: figure.querySelector(".message")?.textContent ?? null,
        screen: Boolean(figure.querySelector(".screen")),
        saves: figure.querySelectorAll("button[data-save]").length}))}));
"""

# The picture of figure arguments[1] of section arguments[0], scrolled into view: its
# size and its RGBA pixels in base64.
PICTURE = """
const figure = figureAt(arguments[0], arguments[1]);
figure.scrollIntoView();
const canvas = await until(() => figure.querySelector("canvas"), "a canvas");
const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
let text = "";
for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
return {width: canvas.width, height: canvas.height, rgba: btoa(text)};
"""

# Ticks the checkbox arguments[0] (nine-columns, ice, crop) as a person would.
TICK = """document.getElementById(arguments[0]).click(); return true;"""

# Chooses arguments[1] in the select arguments[0].
CHOOSE = """
const select = document.getElementById(arguments[0]);
select.value = arguments[1];
select.dispatchEvent(new Event("change"));
return true;
"""

# Sets the page's options to arguments[0] (web_fixtures.Drawing's page_options) as a
# person would: each checkbox clicked where it differs, the code page chosen.
SET_OPTIONS = """
const options = arguments[0];
for (const [id, wanted] of [["nine-columns", options.cellWidth === 9], ["ice", options.ice], ["crop", options.crop]]) {
    const box = document.getElementById(id);
    if (box.checked !== wanted) box.click();
}
const codePage = document.getElementById("code-page");
if (codePage.value !== String(options.codePage)) {
    codePage.value = String(options.codePage);
    codePage.dispatchEvent(new Event("change"));
}
return [...codePage.options].map(option => option.value);
"""

# Presses the save button arguments[2] (png, ans, asc) of a figure.
SAVE = """
figureAt(arguments[0], arguments[1]).querySelector(`button[data-save="${arguments[2]}"]`).click();
return true;
"""

# The message that a figure shows, once it shows one.
FIGURE_MESSAGE = """
const figure = figureAt(arguments[0], arguments[1]);
return await until(() => figure.querySelector(".message")?.textContent, "a message");
"""


def expected_listing(folder, fixtures):
    """The page's sections, as LISTING reads them, of `fixtures` shown as `info` lists them."""
    sections = []
    for fixture in fixtures:
        listed = web_fixtures.listing(folder, fixture)
        if "refused" in listed:
            sections.append({"heading": fixture.name, "refused": listed["refused"], "figures": []})
            continue
        images = listed["images"]
        damaged = sum(1 for image in images if image["damage"])
        heading = f"{fixture.name}: {listed['kind']}, {len(images)} image{'' if len(images) == 1 else 's'}"
        sections.append({"heading": heading + (f", {damaged} damaged" if damaged else ""), "refused": None,
                         "figures": [{"caption": image["caption"],
                                      "message": f"damaged: {image['damage']}" if image["damage"] else None,
                                      "screen": not image["damage"], "saves": 0 if image["damage"] else 3}
                                     for image in images]})
    return sections


class PageChecks:
    """What a browser's test case checks in the page, through its run_in_page(body, *arguments)."""

    def assert_picture(self, section, fixture, number, drawing=web_fixtures.Drawing()):
        """Image `number` of the file shown in `section` is drawn as `render` draws it."""
        with self.subTest(fixture=fixture, image=number, drawing=drawing):
            shown = self.run_in_page(PICTURE, section, number - 1)
            rgba, width = web_fixtures.picture(self.folder.name, fixture, number, drawing)
            self.assertEqual((shown["width"], shown["height"]), (width, len(rgba) // (width * 4)))
            self.assertTrue(base64.b64decode(shown["rgba"]) == rgba, "the canvas differs from render's picture")

    def assert_saved_png(self, data, fixture, number, drawing=web_fixtures.Drawing()):
        """`data` is a palette PNG of render's picture of image `number`."""
        _, _, rows = read_png(self.write("saved.png", data))
        rgba, _ = web_fixtures.picture(self.folder.name, fixture, number, drawing)
        self.assertTrue(b"".join(bytes(pixel) + b"\xff" for row in rows for pixel in row) == rgba,
                        "the saved PNG differs from render's")

    def assert_option_cases(self, saved_files):
        """Each of web_fixtures.OPTION_CASES, its options set as a person sets them: its
        canvas and saved PNG equal render's with them, its saved ASC is encode's whatever
        the crop and the code page. `saved_files(names)` gives {name: bytes} of the saves
        just made, once complete; the test case's choose(names) shows files."""
        names = sorted({fixture.name for fixture, _, _ in web_fixtures.OPTION_CASES})
        self.choose(names)
        for fixture, number, drawing in web_fixtures.OPTION_CASES:
            section, stem = names.index(fixture.name), f"{fixture.name.split('.')[0]}-{number:03}"
            offered = self.run_in_page(SET_OPTIONS, drawing.page_options())
            self.assertEqual(offered, [str(n) for n in web_fixtures.FONT_CODE_PAGES])
            self.assert_picture(section, fixture, number, drawing)
            for form in ("png", "asc"):
                self.run_in_page(SAVE, section, number - 1, form)
            saved = saved_files([f"{stem}.png", f"{stem}.asc"])
            self.assert_saved_png(saved[f"{stem}.png"], fixture, number, drawing)
            self.assertEqual(saved[f"{stem}.asc"], web_fixtures.encoding(self.folder.name, fixture, number, "asc")[0])
