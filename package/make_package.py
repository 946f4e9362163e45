#!/usr/bin/env python3
"""Makes PANOCLIP.ZIP, the FreeDOS package: APPINFO/PANOCLIP.LSM, BIN/PANOCLIP.COM,
BIN/UNVEIL.COM, DOC/PANOCLIP/PANOCLIP.TXT (the DOS manual in code page 437 with CR LF
line ends, the build's memory figures filled in), DOC/PANOCLIP/COPYING.TXT (the licence's
text, COPYING, with CR LF line ends) and SOURCE/PANOCLIP/SOURCES.ZIP (the source tree).
Every name in the package is 8.3 and upper case. With --manual it writes the same
manual as UTF-8 text with LF line ends instead, for the Linux install.

usage: make_package.py SOURCE_DIR BUILD_DIR VERSION COPYING_POLICY OUT.ZIP
       make_package.py --manual BUILD_DIR VERSION OUT.TXT"""
import datetime
import os
import re
import shutil
import subprocess
import sys
import time

MANUAL_COLUMNS = 79
# The source tree without what builds and tools leave in it: build trees (any
# folder holding a CMakeCache.txt), hidden folders, Python's caches.
SKIPPED_FOLDERS = ("__pycache__",)
RESIDENT_PARAGRAPHS = re.compile(r"0x([0-9a-f]+)\s+resident_block_paragraphs = ")


class PackageError(Exception):
    pass


def thousands(number):
    return f"{number:,}"


def resident_bytes(map_path):
    with open(map_path) as f:
        found = RESIDENT_PARAGRAPHS.search(f.read())
    if not found:
        raise PackageError(f"{map_path} names no resident_block_paragraphs")
    return int(found.group(1), 16) * 16


def entered_date():
    """Today, or the day of SOURCE_DATE_EPOCH for a build that must repeat."""
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch else time.time()
    return datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc).date().isoformat()


def dos_text(text, what):
    """text in code page 437 with CR LF line ends, each line within MANUAL_COLUMNS."""
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        if len(line) > MANUAL_COLUMNS:
            raise PackageError(f"{what}, line {number}: {len(line)} columns, more than {MANUAL_COLUMNS}")
    return "".join(line + "\r\n" for line in lines).encode("cp437")


def filled_in(template_path, values):
    with open(template_path, encoding="utf-8") as f:
        text = f.read()
    for name, value in values.items():
        text = text.replace(f"@{name}@", value)
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        raise PackageError(f"{template_path} holds unknown fields: {sorted(set(left))}")
    return text


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def source_files(source_dir):
    """The source tree's files, relative to it, in order."""
    found = []
    for folder, folders, names in os.walk(source_dir):
        folders[:] = sorted(name for name in folders
                            if not name.startswith(".") and name not in SKIPPED_FOLDERS
                            and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt")))
        found += [os.path.relpath(os.path.join(folder, name), source_dir)
                  for name in sorted(names) if not name.startswith(".")]
    return found


def zip_files(archive, folder, names):
    """A zip of names (relative to folder), made by Info-ZIP's zip without extra fields."""
    if os.path.exists(archive):
        os.remove(archive)
    subprocess.run(["zip", "-q", "-X", "-9", "-@", archive], cwd=folder, check=True,
                   input="\n".join(names) + "\n", text=True)


PACKAGE_DIR = os.path.dirname(os.path.abspath(__file__))


def built_programs(build_dir):
    return {name: os.path.join(build_dir, name) for name in ("PANOCLIP.COM", "UNVEIL.COM")}


def manual(build_dir, version):
    """The DOS manual with the build's version and memory figures filled in."""
    programs = built_programs(build_dir)
    resident = resident_bytes(os.path.join(build_dir, "PANOCLIP.map"))
    figures = {
        "VERSION": version,
        "PANOCLIP_COM_BYTES": thousands(os.path.getsize(programs["PANOCLIP.COM"])),
        "UNVEIL_COM_BYTES": thousands(os.path.getsize(programs["UNVEIL.COM"])),
        "RESIDENT_BYTES": thousands(resident),
        "RESIDENT_KB": f"{resident / 1024:.1f}",
    }
    return filled_in(os.path.join(PACKAGE_DIR, "manual.txt"), figures)


def make_package(source_dir, build_dir, version, copying_policy, out):
    programs = built_programs(build_dir)
    package_dir = PACKAGE_DIR
    staging = os.path.join(build_dir, "package", "PANOCLIP")
    shutil.rmtree(staging, ignore_errors=True)

    lsm = filled_in(os.path.join(package_dir, "PANOCLIP.LSM.in"),
                    {"VERSION": version, "ENTERED_DATE": entered_date(), "COPYING_POLICY": copying_policy})
    write(os.path.join(staging, "APPINFO", "PANOCLIP.LSM"), "".join(
        line + "\r\n" for line in lsm.splitlines()).encode("ascii"))
    for name, path in programs.items():
        with open(path, "rb") as f:
            write(os.path.join(staging, "BIN", name), f.read())
    write(os.path.join(staging, "DOC", "PANOCLIP", "PANOCLIP.TXT"), dos_text(manual(build_dir, version),
                                                                            "the DOS manual"))
    with open(os.path.join(source_dir, "COPYING"), encoding="ascii") as f:
        write(os.path.join(staging, "DOC", "PANOCLIP", "COPYING.TXT"), dos_text(f.read(), "COPYING"))
    sources = os.path.join(staging, "SOURCE", "PANOCLIP")
    os.makedirs(sources)
    zip_files(os.path.join(sources, "SOURCES.ZIP"), source_dir, source_files(source_dir))

    # The folders get entries of their own, as FreeDOS's packages have them.
    entries = []
    for folder, _, names in os.walk(staging):
        relative = os.path.relpath(folder, staging)
        if relative != ".":
            entries.append(relative + "/")
        entries += [os.path.join(relative, name) if relative != "." else name for name in names]
    zip_files(os.path.abspath(out), staging, sorted(entries))


def main(argv):
    if len(argv) not in (5, 6) or (len(argv) == 5) != (argv[1] == "--manual"):
        sys.exit(__doc__)
    try:
        if argv[1] == "--manual":
            write(os.path.abspath(argv[4]), manual(argv[2], argv[3]).encode("utf-8"))
        else:
            make_package(*argv[1:])
    except (PackageError, OSError, subprocess.CalledProcessError) as error:
        sys.exit(f"make_package.py: {error}")


if __name__ == "__main__":
    main(sys.argv)
