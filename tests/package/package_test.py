#!/usr/bin/env python3
"""The FreeDOS package PANOCLIP.ZIP (made by the dist target), the Linux install
(cmake --install into a temporary prefix) and the manual page: the package's
layout, its LSM record, the DOS manual's code page, line ends and widths and its
memory figures, a rebuildable source tree; the installed tool run, and the manual
page read by groff without a warning."""
import io
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import zipfile

BUILD_DIR = os.environ["PANOCLIP_BUILD_DIR"]
SOURCE_DIR = os.environ["PANOCLIP_SOURCE_DIR"]
GROFF = os.environ["PANOCLIP_GROFF"]
TOOL_SECONDS = 120

PACKAGE_FILES = {"APPINFO/PANOCLIP.LSM", "BIN/PANOCLIP.COM", "BIN/UNVEIL.COM", "DOC/PANOCLIP/PANOCLIP.TXT",
                 "DOC/PANOCLIP/COPYING.TXT", "SOURCE/PANOCLIP/SOURCES.ZIP"}
LICENCE = "GPL-2.0-or-later"
TOOL_LICENCE = "GPL-2.0-only"
DOS_NAME = re.compile(r"[A-Z0-9_$~!#%&{}@^()'`-]{1,8}(\.[A-Z0-9_$~!#%&{}@^()'`-]{1,3})?")
LSM_FIELDS = ("Title", "Version", "Entered-date", "Description", "Keywords", "Author", "Maintained-by",
              "Primary-site", "Platforms", "Copying-policy")
MANUAL_COLUMNS = 79
# What the DOS manual must cover, by words that its sections use.
MANUAL_TOPICS = ("PANOCLIP /I", "PANOCLIP /U", "PANOCLIP /?", "LH ", "upper memory", "hotkey", "F1 ", "F2 ",
                 "LOCATE", "Keep", "CMP", "COM", "ASC", "ANS", "LPT1", "COM2", "PANOCLIP.DEF", "UNVEIL",
                 "Exit codes", "ERRORLEVEL", "43- and 50-line", "80-column", "trapped")
MAIN_MENU_KEYS = ("F1", "F", "F2", "D", "B", "L", "1", "2", "3", "4", "5 or 6", "P", "C", "H", "U", "K",
                  "arrows", "Esc")
RESIDENT_PARAGRAPHS = re.compile(r"0x([0-9a-f]+)\s+resident_block_paragraphs = ")


def run(argv, **kwargs):
    return subprocess.run(argv, capture_output=True, timeout=TOOL_SECONDS, check=True, **kwargs)


def built_tool_version():
    return run([os.path.join(BUILD_DIR, "tools", "panoclip"), "--version"]).stdout.decode().split()[1]


def build_file(name):
    with open(os.path.join(BUILD_DIR, name), "rb") as f:
        return f.read()


class FreedosPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with zipfile.ZipFile(os.path.join(BUILD_DIR, "PANOCLIP.ZIP")) as package:
            cls.names = package.namelist()
            cls.files = {name: package.read(name) for name in cls.names if not name.endswith("/")}

    def test_layout_of_8_3_upper_case_names(self):
        self.assertEqual(set(self.files), PACKAGE_FILES)
        folders = {name for name in self.names if name.endswith("/")}
        self.assertEqual(folders, {"APPINFO/", "BIN/", "DOC/", "DOC/PANOCLIP/", "SOURCE/", "SOURCE/PANOCLIP/"})
        for name in self.names:
            for part in name.rstrip("/").split("/"):
                self.assertRegex(part, DOS_NAME, name)

    def test_programs_are_the_built_ones(self):
        for name in ("PANOCLIP.COM", "UNVEIL.COM"):
            self.assertEqual(self.files[f"BIN/{name}"], build_file(name), name)

    def test_lsm_record(self):
        data = self.files["APPINFO/PANOCLIP.LSM"]
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "CR LF line ends")
        lines = data.decode("ascii").split("\r\n")
        self.assertEqual((lines[0], lines[-2], lines[-1]), ("Begin3", "End", ""))
        fields = dict(line.split(":", 1) for line in lines[1:-2])
        self.assertEqual(tuple(fields), LSM_FIELDS)
        values = {name: value.strip() for name, value in fields.items()}
        self.assertEqual(values["Title"], "PANOCLIP")
        self.assertEqual(values["Version"], built_tool_version())
        self.assertRegex(values["Entered-date"], r"^\d{4}-\d{2}-\d{2}$")
        self.assertEqual([p.strip() for p in values["Platforms"].split(",")], ["DOS", "386"])
        self.assertEqual(values["Copying-policy"], LICENCE)
        for name in LSM_FIELDS:
            if name != "Primary-site":
                self.assertTrue(values[name], f"{name} is empty")

    def manual(self):
        return self.files["DOC/PANOCLIP/PANOCLIP.TXT"]

    def test_manual_is_code_page_437_with_cr_lf_lines_of_79_columns(self):
        data = self.manual()
        self.assertTrue(data.endswith(b"\r\n"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""), "a line end other than CR LF")
        self.assertNotIn(b"\r", data.replace(b"\r\n", b""), "a CR without LF")
        self.assertNotIn(b"\t", data)
        for number, line in enumerate(data.split(b"\r\n")[:-1], 1):
            self.assertLessEqual(len(line), MANUAL_COLUMNS, f"line {number}: {line!r}")
            self.assertTrue(all(byte >= 0x20 for byte in line), f"line {number} holds a control byte")
        text = data.decode("cp437")
        self.assertIn("\u2554\u2550", text, "the banner's box drawn in code page 437")

    def test_licence_is_copying_with_cr_lf_lines(self):
        with open(os.path.join(SOURCE_DIR, "COPYING"), "rb") as f:
            licence = f.read()
        self.assertIn(b"GNU GENERAL PUBLIC LICENSE\n                       Version 2, June 1991", licence)
        self.assertEqual(self.files["DOC/PANOCLIP/COPYING.TXT"], licence.replace(b"\n", b"\r\n"))

    def test_manual_names_the_version_and_the_builds_memory_figures(self):
        text = self.manual().decode("cp437")
        self.assertEqual(text.split()[:2], ["PANOCLIP", built_tool_version()])
        self.assertNotRegex(text, r"@[A-Z_]+@")
        with open(os.path.join(BUILD_DIR, "PANOCLIP.map")) as f:
            resident = int(RESIDENT_PARAGRAPHS.search(f.read()).group(1), 16) * 16
        for figure in (resident, len(build_file("PANOCLIP.COM")), len(build_file("UNVEIL.COM"))):
            self.assertIn(f"{figure:,} bytes", text)

    def test_manual_covers_loading_the_menu_the_files_and_the_limits(self):
        text = self.manual().decode("cp437")
        for topic in MANUAL_TOPICS:
            self.assertIn(topic, text)
        menu_table = text[text.index("A command runs at one key:"):text.index("Letters act in either case")]
        keys = [line.split()[0] if not line.lstrip().startswith("5 or 6") else "5 or 6"
                for line in menu_table.splitlines()[1:] if line.startswith("  ") and not line.startswith("   ")]
        self.assertEqual(sorted(keys), sorted(MAIN_MENU_KEYS))

    def test_source_tree_configures_again(self):
        with tempfile.TemporaryDirectory() as scratch:
            with zipfile.ZipFile(io.BytesIO(self.files["SOURCE/PANOCLIP/SOURCES.ZIP"])) as sources:
                names = sources.namelist()
                sources.extractall(os.path.join(scratch, "src"))
            self.assertFalse([n for n in names if "CMakeCache.txt" in n or n.startswith(".")], "build trees left in")
            for name in ("CMakeLists.txt", "README.md", "scripts/build.sh", "package/manual.txt"):
                self.assertIn(name, names)
            # Generating checks that every source file the build names is there.
            configured = subprocess.run(["cmake", "-S", os.path.join(scratch, "src"), "-B", os.path.join(scratch, "b")],
                                        capture_output=True, text=True, timeout=TOOL_SECONDS)
            self.assertEqual(configured.returncode, 0, configured.stdout + configured.stderr)


class LinuxInstall(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="panoclip-install-")
        run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def installed(self, *parts):
        return os.path.join(self.prefix, *parts)

    def test_installs_the_tool_the_manual_page_the_dos_programs_and_the_readme(self):
        self.assertTrue(os.access(self.installed("bin", "panoclip"), os.X_OK))
        for name in ("PANOCLIP.COM", "UNVEIL.COM"):
            with open(self.installed("share", "panoclip", name), "rb") as f:
                self.assertEqual(f.read(), build_file(name), name)
        self.assertTrue(os.path.isfile(self.installed("share", "man", "man1", "panoclip.1")))
        with open(self.installed("share", "doc", "panoclip", "README.md"), "rb") as f, \
                open(os.path.join(SOURCE_DIR, "README.md"), "rb") as readme:
            self.assertEqual(f.read(), readme.read())

    def test_installs_the_web_page_beside_the_manuals(self):
        with open(self.installed("share", "doc", "panoclip", "panoclip.html"), "rb") as f:
            self.assertEqual(f.read(), build_file(os.path.join("web", "panoclip.html")))

    def test_installs_the_dos_manual_as_utf8_text(self):
        """The package's manual, the same text in UTF-8 with LF lines: the pop-up's keys and
        UNVEIL's switches are described there alone, and the manual page points to it."""
        with zipfile.ZipFile(os.path.join(BUILD_DIR, "PANOCLIP.ZIP")) as package:
            dos_manual = package.read("DOC/PANOCLIP/PANOCLIP.TXT").decode("cp437")
        with open(self.installed("share", "doc", "panoclip", "dos-manual.txt"), "rb") as f:
            installed = f.read()
        self.assertNotIn(b"\r", installed)
        self.assertEqual(installed.decode("utf-8"), dos_manual.replace("\r\n", "\n"))
        page = run([GROFF, "-man", "-Tascii", "-P-cbou", self.manual_page()]).stdout.decode()
        self.assertIn("dos-manual.txt", page.split("SEE ALSO")[1])

    def test_installed_tool_runs(self):
        tool = self.installed("bin", "panoclip")
        version = run([tool, "--version"]).stdout.decode()
        self.assertEqual(version.splitlines()[0], f"panoclip {built_tool_version()}")
        self.assertIn(f"Licence {TOOL_LICENCE}: the GNU General Public License, version 2.\n", version)
        self.assertIn(f"own code is {LICENCE}", version)
        with tempfile.TemporaryDirectory() as scratch:
            screen = os.path.join(scratch, "screen.bin")
            with open(screen, "wb") as f:
                f.write(b"A\x1e" * 2000)
            out = os.path.join(scratch, "A.COM")
            run([tool, "encode", "--screen", screen, "--format", "com", "-o", out])
            self.assertEqual(run([tool, "decode", out, "--text"]).stdout.decode().splitlines()[0], "A" * 80)

    def manual_page(self):
        return self.installed("share", "man", "man1", "panoclip.1")

    def test_manual_page_reads_without_warnings(self):
        read = subprocess.run([GROFF, "-man", "-ww", "-Tutf8", self.manual_page()], capture_output=True,
                              timeout=TOOL_SECONDS)
        self.assertEqual(read.returncode, 0)
        self.assertEqual(read.stderr.decode(), "")
        self.assertIn(f"panoclip {built_tool_version()}", read.stdout.decode())

    def test_manual_page_names_every_command_and_option_of_the_tool(self):
        page = run([GROFF, "-man", "-Tascii", "-P-cbou", self.manual_page()]).stdout.decode()
        tool = self.installed("bin", "panoclip")
        for section in ("SYNOPSIS", "COMMANDS", "EXIT STATUS", "EXAMPLES"):
            self.assertIn(section, page)
        general = run([tool, "--help"]).stdout.decode()
        commands = re.findall(r"^  ([a-z]+) ", general.split("commands:")[1].split("\n\n")[0], flags=re.M)
        self.assertEqual(commands[:4], ["encode", "sizes", "decode", "render"])
        for command in commands:
            self.assertIn(f"panoclip {command}", page)
            usage = run([tool, command, "--help"]).stdout.decode()
            for option in set(re.findall(r"(?<![\w-])--?[a-z]+", usage)):
                with self.subTest(command=command, option=option):
                    self.assertIn(option, page)
        self.assertIn("--version", page)


if __name__ == "__main__":
    unittest.main(verbosity=2)
