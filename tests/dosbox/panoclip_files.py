"""Screens and files for the DOSBox tests, made with the Linux tool panoclip."""
import os
import random
import re
import subprocess

from dosbox_harness import COLUMNS, PAGE_BYTES, ROWS

TOOL_SECONDS = 30


def tool_path():
    return os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "tools", "panoclip")


def resident_budget():
    """The bytes the link lets PANOCLIP's resident block take, from its map."""
    with open(os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "PANOCLIP.map")) as f:
        return int(re.search(r"^\s+0x[0-9a-f]+\s+resident_budget = 0x([0-9a-f]+)$", f.read(), re.M).group(1), 16)


def dos_program(name):
    return os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "tests", "dos", name)


def run_tool(*args):
    return subprocess.run([tool_path(), *args], check=True, capture_output=True, timeout=TOOL_SECONDS).stdout


def encode(folder, screen, form, block=None, at=None):
    """The bytes of the block of screen in form (cmp, com, asc, ans), as the tool writes them."""
    screen_file = os.path.join(folder, "screen.bin")
    out = os.path.join(folder, "out")
    with open(screen_file, "wb") as f:
        f.write(screen)
    args = ["encode", "--screen", screen_file, "--format", form, "-o", out]
    if block:
        args += ["--block", ",".join(map(str, block))]
    if at:
        args += ["--at", ",".join(map(str, at))]
    run_tool(*args)
    with open(out, "rb") as f:
        return f.read()


def encode_image(folder, data, form, image=1):
    """The bytes of image `image` of the CMP file `data` in form (asc, ans...), its own block,
    as the tool writes them from the file."""
    source = os.path.join(folder, "in.cmp")
    out = os.path.join(folder, "out")
    with open(source, "wb") as f:
        f.write(data)
    run_tool("encode", "--input", source, "--image", str(image), "--format", form, "-o", out)
    with open(out, "rb") as f:
        return f.read()


def decode(folder, data, name="in.ans"):
    """The screen that the tool decodes from data, a file called name."""
    source = os.path.join(folder, name)
    out = os.path.join(folder, "decoded")
    with open(source, "wb") as f:
        f.write(data)
    run_tool("decode", source, "-o", out)
    with open(out, "rb") as f:
        return f.read()


# The VGA's 16 colours as decode --text --colour gives them, and its SGR sequences.
VGA_RGB = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170), (170, 85, 0),
           (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255), (255, 85, 85),
           (255, 85, 255), (255, 255, 85), (255, 255, 255)]
SGR = re.compile(r"\x1b\[0;38;2;(\d+);(\d+);(\d+);48;2;(\d+);(\d+);(\d+)(;5)?m|\x1b\[0m|(.)", re.S)


def decode_page(folder, data, name="in.ans"):
    """The whole page that the tool decodes from data, a file called name: its rows, each
    the bytes of its cells, read back from decode --text --colour. A blank is 20h, as
    the glyph of 00h is one too."""
    screen_file = os.path.join(folder, "codes.bin")
    with open(screen_file, "wb") as f:
        f.write(bytes(byte for cell in range(ROWS * COLUMNS) for byte in (cell % 256, 0x07)))
    glyphs = run_tool("decode", screen_file, "--text").decode().replace("\n", "")[:256]
    codes = {glyph: code for code, glyph in enumerate(glyphs)}
    source = os.path.join(folder, name)
    with open(source, "wb") as f:
        f.write(data)
    rows = []
    for line in run_tool("decode", source, "--text", "--colour").decode().split("\n")[:-1]:
        row, attribute = bytearray(), 0x07
        for match in SGR.finditer(line):
            if match.group(8) is not None:
                row += bytes((codes[match.group(8)], attribute))
            elif match.group(1) is not None:
                numbers = tuple(int(n) for n in match.groups()[:6])
                attribute = (VGA_RGB.index(numbers[:3]) | VGA_RGB.index(numbers[3:]) << 4 |
                             (0x80 if match.group(7) else 0))
        rows.append(bytes(row))
    return rows


def pattern_screen(seed, characters=b"abcdefghijklmnopqrstuvwxyz0123456789", attributes=(0x07, 0x1E, 0x2F, 0x4E, 0x70, 0x8F)):
    """A screen of varied characters and attributes, the same for the same seed."""
    generator = random.Random(seed)
    page = bytearray()
    for _ in range(ROWS * COLUMNS):
        page += bytes((generator.choice(characters), generator.choice(attributes)))
    return bytes(page)


def with_block_drawn(background, source, block, at):
    """background with the cells of block (top, left, bottom, right) of source at (row, column)."""
    top, left, bottom, right = block
    page = bytearray(background)
    width = 2 * (right - left + 1)
    for i in range(bottom - top + 1):
        start = ((top + i) * COLUMNS + left) * 2
        target = ((at[0] + i) * COLUMNS + at[1]) * 2
        page[target:target + width] = source[start:start + width]
    assert len(page) == PAGE_BYTES
    return bytes(page)


def version():
    """The version that the build gives every part of PANOCLIP, as the Linux tool reports it."""
    name, number = run_tool("--version").decode("ascii").splitlines()[0].split()
    assert name == "panoclip", name
    return number
