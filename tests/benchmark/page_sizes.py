#!/usr/bin/env python3
"""The sizes of `panoclip html` pages and `decode --text --colour` texts of one screen:
blank, the demonstration screen, drawn art, and the busiest screen of all, where every
cell differs from its neighbours in attribute."""
import gzip
import os
import random
import subprocess
import sys
import tempfile

from render_benchmark import COLUMNS, ROWS, art_screen

DEMO_SCREEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "demo_screen.py")
SEED = 15


def busiest_screen(rng):
    """Random characters, each cell's attribute other than the one before it."""
    screen, attribute = bytearray(), 0
    for _ in range(ROWS * COLUMNS):
        attribute = (attribute + rng.randrange(1, 256)) % 256
        screen += bytes([rng.randrange(256), attribute])
    return bytes(screen)


def busiest_cmp_file(panoclip, folder, images):
    """A CMP file in `folder` of `images` copies of the busiest screen, made by the tool."""
    screen = os.path.join(folder, "screen.bin")
    with open(screen, "wb") as f:
        f.write(busiest_screen(random.Random(SEED)))
    image = os.path.join(folder, "image.cmp")
    subprocess.run([panoclip, "encode", "--screen", screen, "--format", "cmp", "-o", image], check=True, timeout=60)
    many = os.path.join(folder, "many.cmp")
    with open(image, "rb") as f, open(many, "wb") as out:
        out.write(f.read() * images)
    return many


def main():
    panoclip = sys.argv[1]
    rng = random.Random(SEED)
    with tempfile.TemporaryDirectory() as folder:
        demo = os.path.join(folder, "demo.bin")
        subprocess.run([sys.executable, DEMO_SCREEN, demo], check=True, timeout=60)
        with open(demo, "rb") as f:
            screens = {"blank": b" \x07" * (ROWS * COLUMNS), "demonstration screen": f.read(),
                       "drawn art": art_screen(rng), "busiest": busiest_screen(rng)}
        print("page sizes: one screen as a web page (bytes, gzipped) and as colour text (bytes)")
        for name, screen in screens.items():
            source = os.path.join(folder, "screen.bin")
            with open(source, "wb") as f:
                f.write(screen)
            page = os.path.join(folder, "page.html")
            subprocess.run([panoclip, "html", source, "-o", page], check=True, timeout=60)
            with open(page, "rb") as f:
                html = f.read()
            text = subprocess.run([panoclip, "decode", source, "--text", "--colour"], check=True, timeout=60,
                                  stdout=subprocess.PIPE).stdout
            print(f"  {name:20} {len(html):7} {len(gzip.compress(html, 9)):7} {len(text):7}")


if __name__ == "__main__":
    main()
