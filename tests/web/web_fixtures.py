"""The files that the tests of the web page open, one of each kind the page reads, made
from the tool's tests' screens by the tool itself; and what the tool gives for each, which
the page and its module must give too."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tool"))
from panoclip_tool_test import ESC, TOOL, character_sauce, read_png, worked_example_screen  # noqa: E402
from panoclip_views_test import line_screen, rich_screen  # noqa: E402

# Image 3 of session.cmp no longer decodes to its block; image 4's ANSI form is too complex.
SESSION_IMAGES = 4
DAMAGED_IMAGE = 3
ANSI_ART = (ESC + b"[1;33;44mPANOCLIP" + ESC + b"[5;31m blinks" + ESC + b"[0m\r\n\xc9\xcd\xcd\xbb\r\n\xc8\xcd\xcd\xbc" +
            ESC + b"[3;40H" + ESC + b"[47;30m\xb0\xb1\xb2\xdb")
# An ANS page of 31 rows, taller than a screen, in iCE colours, as its SAUCE record asks.
TALL_ROWS = 31
TALL_ANSI_ART = (b"".join(ESC + b"[3%dmrow %02d\r\n" % (row % 8, row) for row in range(TALL_ROWS - 1)) +
                 ESC + b"[5;44;33mbright\x1a" + character_sauce(1, 80, 0x01))


class Fixture:
    def __init__(self, name, format=""):
        self.name, self.format = name, format

    def __repr__(self):
        return f"{self.name} read as {self.format or 'its kind'}"


# Each file with how it is read; notes.txt is refused unless read as an ASC file.
FIXTURES = [Fixture("session.cmp"), Fixture("block.com"), Fixture("art.ans"), Fixture("notes.asc"),
            Fixture("screen.bin"), Fixture("notes.txt"), Fixture("notes.txt", "asc")]


def tool(folder, *args):
    """The tool run in `folder`, where the files are named as the page names them."""
    return subprocess.run([TOOL, *args], cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


def ok(folder, *args):
    result = tool(folder, *args)
    assert result.returncode == 0, result.stderr
    return result.stdout


def make_files(folder):
    """Writes every fixture's file into `folder`."""
    def write(name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    write("rich.bin", bytes(rich_screen(1)))
    write("lines.bin", line_screen())
    write("worked.bin", bytes(worked_example_screen()))
    write("complex.bin", b"x\x07x\x70" * 1000)
    for screen, block, at in (("rich.bin", "0,0,24,79", "0,0"), ("lines.bin", "3,10,12,49", "10,30"),
                              ("worked.bin", "0,0,0,7", "5,10"), ("complex.bin", "0,0,24,79", "0,0")):
        ok(folder, "encode", "--screen", screen, "--format", "cmp", "--block", block, "--at", at, "--append",
           "-o", "session.cmp")
    with open(os.path.join(folder, "session.cmp"), "rb") as f:
        session = bytearray(f.read())
    at = 0
    for _ in range(DAMAGED_IMAGE - 1):
        at += session[at + 2] | session[at + 3] << 8
    session[at + 8] ^= 0x40  # its first record no longer decodes to its block
    write("session.cmp", bytes(session))
    write("screen.bin", bytes(rich_screen(3)))
    ok(folder, "encode", "--screen", "screen.bin", "--format", "com", "--block", "2,5,4,9", "--at", "7,8",
       "-o", "block.com")
    write("art.ans", ANSI_ART)
    write("notes.asc", b"hello\r\nworld \xb0\xb1\xb2\r\n\tend")
    write("notes.txt", b"hello\r\n")
    write("tall.ans", TALL_ANSI_ART)


class Drawing:
    """How an image is drawn, as render's --columns, --ice, --crop and --codepage."""

    def __init__(self, columns=8, ice=False, crop=False, codepage=437):
        self.columns, self.ice, self.crop, self.codepage = columns, ice, crop, codepage

    def __repr__(self):
        return f"{self.columns} columns, ice {self.ice}, crop {self.crop}, code page {self.codepage}"

    def render_options(self):
        return ["--columns", str(self.columns), *(["--ice"] if self.ice else []), *(["--crop"] if self.crop else []),
                "--codepage", str(self.codepage)]

    def page_options(self):
        """The options as the page's CoreFile.draw takes them."""
        return {"cellWidth": self.columns, "ice": self.ice, "crop": self.crop, "codePage": self.codepage}


# The page's options on images they change: a CMP image's and a COM file's block alone,
# an ANS file's page whole even when cropped; a CMP screen of every code in code pages
# 850 and 866, whose fonts differ from 437's in the high codes.
OPTION_CASES = [(Fixture("session.cmp"), 2, Drawing(crop=True)),
                (Fixture("block.com"), 1, Drawing(columns=9, crop=True)),
                (Fixture("art.ans"), 1, Drawing(crop=True)),
                (Fixture("session.cmp"), 1, Drawing(codepage=850)),
                (Fixture("session.cmp"), 1, Drawing(columns=9, ice=True, crop=True, codepage=866))]
# The code pages that the page offers, those with a built-in font.
FONT_CODE_PAGES = [437, 850, 857, 865, 866]


def format_options(option, fixture):
    return [option, fixture.format] if fixture.format else []


def listing(folder, fixture):
    """What `info` says of the file, as the page shows it: {"kind", "images": [{"caption",
    "damage"}]}, or {"refused": message} for a file of none of the kinds."""
    options = format_options("--format", fixture)
    result = tool(folder, "info", fixture.name, "--json", *options)
    if not result.stdout:
        return {"refused": message_of(result)}
    listed = json.loads(result.stdout)
    first_line = tool(folder, "info", fixture.name, *options).stdout.decode().splitlines()[0]
    images = []
    for image in listed["images"]:
        caption = f"Image {image['number']}"
        if image["block"] is not None:
            caption += f": block {','.join(map(str, image['block']))}, shown at {','.join(map(str, image['at']))}"
        images.append({"caption": caption, "damage": image.get("damage", "")})
    return {"kind": first_line.split(": ", 1)[1].rsplit(", ", 1)[0], "images": images}


def message_of(result):
    """The one line of a failure, without the tool's name."""
    line = result.stderr.decode()
    assert result.returncode != 0 and line.startswith("panoclip: ") and line.count("\n") == 1, result
    return line[len("panoclip: "):-1]


def sound_images(expected):
    """The numbers (from 1) of the images that can be drawn."""
    return [number for number, image in enumerate(expected.get("images", []), 1) if not image["damage"]]


def picture(folder, fixture, number, drawing=Drawing()):
    """`render`'s picture of image `number` drawn as `drawing` asks, as RGBA bytes, and its width."""
    out = f"expected-{number}.png"
    ok(folder, "render", fixture.name, *format_options("--format", fixture), "--image", str(number),
       *drawing.render_options(), "-o", out)
    width, _, rows = read_png(os.path.join(folder, out))
    return b"".join(bytes(pixel) + b"\xff" for row in rows for pixel in row), width


def encoding(folder, fixture, number, form):
    """(bytes, None) of `encode --input FILE --image N --format form`, or (None, message)."""
    out = f"expected-{number}.{form}"
    result = tool(folder, "encode", "--input", fixture.name, *format_options("--input-format", fixture),
                  "--image", str(number), "--format", form, "-o", out)
    if result.returncode:
        return None, message_of(result)
    with open(os.path.join(folder, out), "rb") as f:
        return f.read(), None
