#!/usr/bin/env python3
"""Makes the Windows release, panoclip-VERSION-windows.zip: one folder,
panoclip-VERSION, holding the DOS programs PANOCLIP.COM and UNVEIL.COM of a native
build, PANOCLIP.TXT (their manual), panoclip.exe, panoclip.html (the web page that the
native build made in web/), README.TXT (package/windows_readme.txt with the version and
the licences filled in) and COPYING.TXT (the licence); the texts in UTF-8 with CR LF
line ends, as Windows editors expect them.

usage: make_windows_zip.py PANOCLIP.EXE DOS_BUILD_DIR SOURCE_DIR VERSION LICENCE TOOL_LICENCE OUT.ZIP"""
import os
import shutil
import subprocess
import sys
import tempfile

from make_package import PACKAGE_DIR, PackageError, built_programs, filled_in, manual

PACKAGE_FILES = ("PANOCLIP.COM", "UNVEIL.COM", "PANOCLIP.TXT", "panoclip.exe", "panoclip.html", "README.TXT",
                 "COPYING.TXT")


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_zip(exe, dos_build_dir, source_dir, version, licence, tool_licence, out):
    top = f"panoclip-{version}"
    with tempfile.TemporaryDirectory() as staging:
        folder = os.path.join(staging, top)
        os.mkdir(folder)
        built = {**built_programs(dos_build_dir), "panoclip.html": os.path.join(dos_build_dir, "web", "panoclip.html")}
        for name, path in built.items():
            if not os.path.isfile(path):
                raise PackageError(f"{path} is missing: the zip takes the DOS programs of a native build")
            shutil.copyfile(path, os.path.join(folder, name))
        shutil.copyfile(exe, os.path.join(folder, "panoclip.exe"))
        write(os.path.join(folder, "PANOCLIP.TXT"), crlf(manual(dos_build_dir, version)))
        readme = filled_in(os.path.join(PACKAGE_DIR, "windows_readme.txt"),
                           {"VERSION": version, "LICENCE": licence, "TOOL_LICENCE": tool_licence})
        write(os.path.join(folder, "README.TXT"), crlf(readme))
        with open(os.path.join(source_dir, "COPYING"), encoding="ascii") as f:
            write(os.path.join(folder, "COPYING.TXT"), crlf(f.read()))
        if os.path.exists(out):
            os.remove(out)
        names = [top + "/"] + [f"{top}/{name}" for name in PACKAGE_FILES]
        subprocess.run(["zip", "-q", "-X", "-9", "-@", os.path.abspath(out)], cwd=staging, check=True,
                       input="\n".join(names) + "\n", text=True)


def main(argv):
    if len(argv) != 8:
        sys.exit(__doc__)
    try:
        make_zip(*argv[1:])
    except (PackageError, OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"make_windows_zip.py: {error}")


if __name__ == "__main__":
    main(sys.argv)
