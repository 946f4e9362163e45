#!/usr/bin/env python3
"""Makes the Windows tool's zip: panoclip.exe, panoclip.txt (the manual page as plain
UTF-8 text) and COPYING.txt (the licence), the texts with CR LF line ends as Windows
editors expect them.

usage: make_windows_zip.py PANOCLIP.EXE MAN_PAGE COPYING GROFF OUT.ZIP"""
import os
import shutil
import subprocess
import sys
import tempfile


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def manual_text(groff, man_page):
    """The page as groff lays it out for a terminal, without bold, underlining or colour."""
    return subprocess.run([groff, "-man", "-Tutf8", "-P-cbou", man_page], check=True,
                          capture_output=True).stdout.decode("utf-8")


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    exe, man_page, copying, groff, out = argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copyfile(exe, os.path.join(folder, "panoclip.exe"))
        with open(os.path.join(folder, "panoclip.txt"), "wb") as f:
            f.write(crlf(manual_text(groff, man_page)))
        with open(copying, encoding="ascii") as source, open(os.path.join(folder, "COPYING.txt"), "wb") as f:
            f.write(crlf(source.read()))
        if os.path.exists(out):
            os.remove(out)
        subprocess.run(["zip", "-q", "-X", "-9", os.path.abspath(out), "panoclip.exe", "panoclip.txt", "COPYING.txt"],
                       cwd=folder, check=True)


if __name__ == "__main__":
    main(sys.argv)
