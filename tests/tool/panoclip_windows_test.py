#!/usr/bin/env python3
"""The Windows build of panoclip under wine: the tool's own tests (panoclip_tool_test.py,
its table of commands and files) run on panoclip.exe, less the cases that exist only on
POSIX systems, which are reported as skipped; the outputs of a set of commands equal
the Linux build's on the same fixtures (PNG pictures by their pixels); and what only
Windows has: paths with backslashes and drive letters, names and titles outside ASCII,
NUL and CON as OUT, an OUT that another program holds open, a write to a closed pipe
that leaves no temporary; the command line as cmd gives it (/?, wildcards, a quoted
folder ending in a backslash), a start from Explorer with nothing to do and one with
files dropped on the program, which wait for a key on a console of their own alone;
and the zip that the Windows build makes, whose README.TXT's commands are run as it gives them.

wine runs without a display in a prefix of its own in a temporary folder, made by
wineboot (bounded in time), with one wine server kept for the whole run."""
import fcntl
import glob
import os
import random
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from scratch_folder import ScratchFolderCase

WINDOWS_TOOL = os.environ["PANOCLIP_WINDOWS_TOOL"]
FILE_HOLDER = os.environ["PANOCLIP_FILE_HOLDER"]
WINDOWS_ZIP = os.environ["PANOCLIP_WINDOWS_ZIP"]
DOS_BUILD_DIR = os.environ["PANOCLIP_DOS_BUILD_DIR"]
SOURCE_DIR = os.environ["PANOCLIP_SOURCE_DIR"]
LINUX_TOOL = os.environ["PANOCLIP_TOOL"]
WINE = os.environ["PANOCLIP_WINE"]
WINE_SERVER = os.path.join(os.path.dirname(WINE), "wineserver")
PREFIX_SECONDS = 300
SECONDS = 60

# The tool's tests and subtests whose subject Windows does not have, and why.
POSIX_ONLY = {
    "test_a_link_is_followed_to_its_file": "symbolic links",
    "test_a_file_keeps_its_mode_and_its_links": "file modes and hard links",
    "test_a_fifo_is_written_in_place": "FIFOs",
    "endless ANSI input": "the device /dev/zero",
    "endless screen": "the device /dev/zero",
    "endless file to decode": "the device /dev/zero",
    "3 GB file to decode": "an address-space limit (RLIMIT_AS), which leaves wine no room to start",
    "short write": "a file-size limit (RLIMIT_FSIZE)",
    "render to /dev/stdout appended to a file": "the name /dev/stdout",
    "decode's text and screen both to /dev/stdout": "the name /dev/stdout",
    "/dev/fd/N": "the names /dev/fd/N",
    "/proc/self/fd/N": "the names /proc/self/fd/N",
    "a descriptor that is not open": "the names /dev/fd/N",
    "a short write to a descriptor is cut back": "a file-size limit (ulimit -f)",
    "a PNG to a full disk": "the device /dev/full as OUT",
    "a page to a full disk": "the device /dev/full as OUT",
    "test_a_terminal_ends_once": "a pseudo-terminal, whose Ctrl-D ends its input",
    "a shared file in a closed folder": "folder permissions",
    "appending to it": "folder permissions",
    "a new file in a closed folder": "folder permissions",
    "a file of another user in a closed folder": "folder permissions",
    "a shared file in a sticky folder": "sticky folders",
    "a dangling link": "symbolic links",
    "appending through a dangling link": "symbolic links",
    "a chain of links through a folder": "symbolic links",
    "a link into a missing folder": "symbolic links",
    "test_all_puts_its_files_on_the_disk_with_one_sync_before_the_renames_and_one_after": "syncfs(2)",
    "test_all_that_cannot_put_its_files_on_the_disk_says_so": "syncfs(2), and failures strace gives its calls",
    "a page of a pipe's /dev/stdin": "the name /dev/stdin",
    "test_a_fifo_among_the_names_is_refused_at_once": "FIFOs",
    "test_all_puts_the_folder_back_when_a_file_fails": "hard links and a file-size limit (RLIMIT_FSIZE)",
    # wine's GetFileInformationByHandle refuses the standard handles it makes of a Linux
    # shell's redirections (ERROR_INVALID_HANDLE), so that they have no identity there.
    "standard output appended to the input": "the identity of a standard handle a Linux shell redirected",
    "standard input as OUT's file": "the identity of a standard handle a Linux shell redirected",
}


# wine reserves fixed addresses at its start, which the kernel's placement of a
# process's stack and libraries at random can take first ("failed to map the shared user
# data"): every wine process starts without that randomness.
WINE_COMMAND = ["setarch", os.uname().machine, "-R", WINE]


def start_wine(folder):
    """A new prefix in `folder`, and a wine server that stays until stop_wine."""
    os.environ.update(WINEPREFIX=os.path.join(folder, "prefix"), WINEDEBUG="-all",
                      WINEDLLOVERRIDES="mscoree,mshtml=", DISPLAY="")
    os.mkdir(os.environ["WINEPREFIX"])
    subprocess.run([WINE_SERVER, "-p"], timeout=SECONDS, check=True)
    subprocess.run([*WINE_COMMAND, "wineboot", "-i"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=PREFIX_SECONDS, check=True)
    wrapper = os.path.join(folder, "panoclip")
    with open(wrapper, "w") as f:
        f.write("#!/bin/sh\nexec " + " ".join(f'"{word}"' for word in [*WINE_COMMAND, WINDOWS_TOOL]) + ' "$@"\n')
    os.chmod(wrapper, 0o755)
    return wrapper


def stop_wine():
    subprocess.run([WINE_SERVER, "-k"], timeout=SECONDS)


def skip_posix_only(table):
    """The table's POSIX-only tests and subtests skipped, each with its reason."""
    for case in unittest.defaultTestLoader.loadTestsFromModule(table):
        for test in case:
            name = test._testMethodName
            if name in POSIX_ONLY:
                setattr(type(test), name, unittest.skip(f"POSIX only: {POSIX_ONLY[name]}")(getattr(type(test), name)))

    expect_failure = table.ToolTestCase.expect_failure

    def expect_failure_unless_posix_only(self, *args, **kwargs):
        subtest = getattr(self, "_subtest", None)
        if subtest is not None and subtest._message in POSIX_ONLY:
            self.skipTest(f"POSIX only: {POSIX_ONLY[subtest._message]}")
        return expect_failure(self, *args, **kwargs)

    table.ToolTestCase.expect_failure = expect_failure_unless_posix_only

    cases = table.OUTPUT_CASES
    test_outputs = table.OutputsAndTheShell.test_outputs

    def test_outputs_unless_posix_only(self):
        for case in cases:
            if case.name in POSIX_ONLY:
                with self.subTest(case.name):
                    self.skipTest(f"POSIX only: {POSIX_ONLY[case.name]}")
        table.OUTPUT_CASES = [case for case in cases if case.name not in POSIX_ONLY]
        test_outputs(self)

    table.OutputsAndTheShell.test_outputs = test_outputs_unless_posix_only


class WindowsCase(ScratchFolderCase):
    def setUp(self):
        super().setUp()
        self.screen = self.write("screen.bin", bytes(table.worked_example_screen()))

    def run_tool(self, tool, *args, **kwargs):
        return subprocess.run([tool, *args], capture_output=True, timeout=SECONDS, cwd=self.folder.name, **kwargs)

    def windows_path(self, name):
        # Wine's drive Z: is the root of the Linux file system.
        return "Z:" + self.path(name).replace("/", "\\")


class SameOutputsAsLinux(WindowsCase):
    """Each command run by both builds in the same folder: the same exit code, standard
    output, standard error and OUT."""

    def commands(self):
        image = "image.cmp"
        self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "-o", image)
        three = self.three_images()
        self.write("notes.asc", b"typed on DOS\r\n\tand a tab\r\n")
        ansi = self.write("art.ans", b"\x1b[1;33;44mPANOCLIP \x1b[0;31m\xdb\xb2\xb1\xb0\r\n\x1b[5;42mblink\x1b[0m")
        commands = [["--version"], ["--help"], ["render", "--help"], ["sizes", "--screen", "screen.bin"]]
        for form in ("cmp", "com", "asc", "ans"):
            commands.append(["encode", "--screen", "screen.bin", "--format", form, "--block", "0,0,3,40", "-o", "OUT"])
        commands += [
            ["encode", "--screen", "screen.bin", "--format", "ans", "--append", "-o", "art.ans"],
            ["decode", image, "-o", "OUT"], ["decode", image, "--text"], ["decode", ansi, "--text", "--colour"],
            ["decode", "screen.bin", "-o", "-"],
            ["render", image, "-o", "OUT"], ["render", ansi, "--columns", "9", "--ice", "-o", "OUT"],
            ["html", image, "--title", "Grüße", "-o", "OUT"], ["html", ansi, "-o", "-"],
            ["decode", "missing.cmp", "-o", "OUT"], ["render", image, "--columns", "7", "-o", "OUT"],
            ["info", three], ["info", three, "--json"], ["info", ansi], ["help", "render"],
            ["encode", "--input", three, "--image", "2", "--format", "asc", "-o", "OUT"],
            ["encode", "--input", three, "--image=2", "--format=ANS", "-o", "OUT"],
            ["render", three, "--image", "3", "--scale", "2", "--aspect", "-o", "OUT"],
            ["render", "notes.asc", "-o", "OUT"], ["html", three, "-o", "OUT"],
            ["render", three, "--image", "2", "--crop", "--columns", "9", "-o", "OUT"],
            ["render", three, "--output-format", "svg", "--ice", "-o", "OUT"],
            ["render", three, "--image", "2", "--crop", "--output-format", "svg", "--aspect", "-o", "OUT"],
            ["render", three, "-o", "OUT.jpg"], ["info", "screen.bin.none"], ["info", "OUT"],
        ]
        # A page taller and wider than a screen, as its SAUCE record says, and every code
        # in each code page that Windows converts.
        tall = self.write("tall.ans", b"".join(b"\x1b[5;3%dmrow %02d\xdb\r\n" % (i % 8, i) for i in range(40)) +
                          b"\x1a" + table.character_sauce(1, 90, 0x01))
        codes = self.write("codes.bin", bytes(code for i in range(2000) for code in (i % 256, 0x1E)))
        commands += [["render", tall, "-o", "OUT"], ["decode", tall, "--text", "--colour"], ["html", tall, "-o", "OUT"],
                     ["decode", tall, "-o", "OUT"], ["render", codes, "--codepage", "866", "-o", "OUT"],
                     ["render", codes, "--codepage", "852", "-o", "OUT"]]
        commands += [["decode", codes, "--text", "--codepage", str(code_page)] for code_page in table.CODE_PAGES]
        commands.append(["html", codes, "--codepage", "850", "-o", "OUT"])
        return commands

    def three_images(self):
        """A CMP file of three images, each of its own block and place."""
        for block, at in (("0,0,24,79", "0,0"), ("3,10,12,49", "10,30"), ("20,0,24,79", "0,0")):
            self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "--block", block, "--at",
                          at, "--append", "-o", "three.cmp")
        return "three.cmp"

    def test_outputs_equal_the_linux_builds(self):
        for command in self.commands():
            with self.subTest(" ".join(command)):
                outcomes = []
                for tool in (LINUX_TOOL, WINDOWS_TOOL_WRAPPER):
                    for name in ("OUT", "art.ans"):
                        if name == "OUT" and os.path.exists(self.path(name)):
                            os.remove(self.path(name))
                    self.write("art.ans", b"\x1b[1;33;44mPANOCLIP \x1b[0;31m\xdb\xb2\xb1\xb0\r\n\x1b[5;42mblink\x1b[0m")
                    result = self.run_tool(tool, *command)
                    out = self.read("OUT") if os.path.exists(self.path("OUT")) else None
                    if out is not None and out.startswith(b"\x89PNG"):
                        out = table.read_png(self.path("OUT"))
                    outcomes.append((result.returncode, result.stdout, result.stderr, out, self.read("art.ans")))
                self.assertEqual(outcomes[1], outcomes[0])

    def test_every_image_as_the_linux_build(self):
        three = self.three_images()
        # The Windows build's folder has a name outside ASCII, and no separator at its end
        # to say that it is a folder.
        for command, linux_out, windows_out, linux_name, windows_name in (
                ("render", "linux-%d.png", "windows-%d.png", "linux-{}.png", "windows-{}.png"),
                ("decode", "linux/", "Fenster \u00e4", "linux/three-00{}.bin", "Fenster \u00e4/three-00{}.bin")):
            with self.subTest(command):
                for tool, out in ((LINUX_TOOL, linux_out), (WINDOWS_TOOL_WRAPPER, windows_out)):
                    if command == "decode":
                        os.mkdir(self.path(out.rstrip("/")))
                    result = self.run_tool(tool, command, three, "--all", "-o", out)
                    self.assertEqual(result.returncode, 0, result.stderr)
                read = table.read_png if command == "render" else lambda path: open(path, "rb").read()
                for number in (1, 2, 3):
                    self.assertEqual(read(self.path(windows_name.format(number))),
                                     read(self.path(linux_name.format(number))))
                self.assertEqual(glob.glob(self.path("**/.panoclip.*"), recursive=True), [])


class WindowsNames(WindowsCase):
    """Paths as Windows users write them, names outside ASCII, Windows' devices, and the
    ends of a run that leave no temporary: a closed pipe, Ctrl+C."""

    def test_backslashes_and_a_drive_letter(self):
        tool = WINDOWS_TOOL_WRAPPER
        self.assertEqual(self.run_tool(tool, "encode", "--screen", self.windows_path("screen.bin"), "--format", "cmp",
                                       "-o", self.windows_path("snap.cmp")).returncode, 0)
        self.assertEqual(self.run_tool(tool, "html", self.windows_path("snap.cmp"), "-o",
                                       self.windows_path("snap.html")).returncode, 0)
        self.assertIn(b"<title>snap.cmp</title>", self.read("snap.html"))
        self.assertEqual(self.run_tool(tool, "html", "Z:snap.cmp", "-o", "page.html").returncode, 0)
        self.assertIn(b"<title>snap.cmp</title>", self.read("page.html"))

    def test_names_and_a_title_outside_ascii(self):
        tool = WINDOWS_TOOL_WRAPPER
        screen = "Bildschirm äöü €.bin"
        self.write(screen, bytes(table.worked_example_screen()))
        self.assertEqual(self.run_tool(tool, "encode", "--screen", screen, "--format", "cmp", "-o", "снимок.cmp")
                         .returncode, 0)
        self.assertEqual(self.run_tool(tool, "render", "снимок.cmp", "-o", "画面.png").returncode, 0)
        self.run_tool(LINUX_TOOL, "render", "снимок.cmp", "-o", "linux.png")
        self.assertEqual(table.read_png(self.path("画面.png")), table.read_png(self.path("linux.png")))
        result = self.run_tool(tool, "html", "снимок.cmp", "--title", "Grüße ☺", "-o", "Seite ä.html")
        self.assertEqual(result.returncode, 0, result.stderr)
        page = self.read("Seite ä.html").decode("utf-8")
        self.assertIn("<title>Grüße ☺</title>", page)
        # The default title, the file's name, as the Linux build gives it.
        self.assertEqual(self.run_tool(tool, "html", "снимок.cmp", "-o", "-").stdout,
                         self.run_tool(LINUX_TOOL, "html", "снимок.cmp", "-o", "-").stdout)

    def test_files_alone_by_windows_paths(self):
        """As Explorer hands a program the files dropped on it: whole paths with a drive
        letter and backslashes."""
        self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "-o", "SNAP00.CMP")
        self.write("Bildschirm ä.bin", self.read("screen.bin"))
        result = self.run_tool(WINDOWS_TOOL_WRAPPER, self.windows_path("SNAP00.CMP"),
                               self.windows_path("Bildschirm ä.bin"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.decode("utf-8").splitlines(),
                         [self.windows_path("SNAP00.CMP") + ": 1 picture in " + self.windows_path("SNAP00"),
                          self.windows_path("Bildschirm ä.bin") + ": 1 picture in " + self.windows_path("Bildschirm ä")])
        self.run_tool(LINUX_TOOL, "render", "SNAP00.CMP", "-o", "linux.png")
        for picture in ("SNAP00/SNAP00-001.png", "Bildschirm ä/Bildschirm ä-001.png"):
            self.assertEqual(table.read_png(self.path(picture)), table.read_png(self.path("linux.png")))
        # Without -o, beside the file.
        result = self.run_tool(WINDOWS_TOOL_WRAPPER, "render", self.windows_path("SNAP00.CMP"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(table.read_png(self.path("SNAP00.png")), table.read_png(self.path("linux.png")))

    def test_nul_as_out(self):
        for name in ("NUL", "nul", "NUL.png"):
            with self.subTest(name):
                result = self.run_tool(WINDOWS_TOOL_WRAPPER, "render", "screen.bin", "-o", name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(sorted(os.listdir(self.folder.name)), ["screen.bin"])

    def test_con_as_out_on_a_console(self):
        # wine gives the program a console when it runs on a terminal: script(1) lends one.
        if not shutil.which("script"):
            self.skipTest("no script(1) to run the tool on a terminal")
        typescript = self.path("typescript")
        command = f'"{WINDOWS_TOOL_WRAPPER}" encode --screen screen.bin --format asc --block 0,0,0,7 -o CON'
        subprocess.run(["script", "-q", "-e", "-c", command, typescript], cwd=self.folder.name,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, timeout=SECONDS, check=True)
        self.assertIn(b"XXXXXX", self.read("typescript"))
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["screen.bin", "typescript"])

    def test_a_closed_pipe_leaves_no_temporary(self):
        # Windows has no SIGPIPE: the write fails, and the command with it.
        read_end, write_end = os.pipe()
        os.close(read_end)
        result = subprocess.run([WINDOWS_TOOL_WRAPPER, "decode", "screen.bin", "--text", "-o", "scr.bin"],
                                stdout=write_end, stderr=subprocess.PIPE, cwd=self.folder.name, timeout=SECONDS)
        os.close(write_end)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(b"cannot write standard output", result.stderr)
        self.assertEqual(glob.glob(self.path(".panoclip.*")) + glob.glob(self.path("scr.bin")), [])


    def test_a_read_only_file_is_refused_untouched(self):
        # wine shows a file without write permission as one with the read-only attribute.
        self.write("snap.png", b"old picture")
        os.chmod(self.path("snap.png"), 0o444)
        result = self.run_tool(WINDOWS_TOOL_WRAPPER, "render", "screen.bin", "-o", "snap.png")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr, b"panoclip: cannot write snap.png: Permission denied\n")
        self.assertEqual(self.read("snap.png"), b"old picture")
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["screen.bin", "snap.png"])

    def test_ctrl_c_leaves_no_temporary(self):
        # wine turns SIGINT into the console's Ctrl+C event. The coloured text fills a
        # small pipe that nobody reads, so the tool waits there with its temporary made.
        read_end, write_end = os.pipe()
        fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, 4096)
        self.write("random.bin", bytes(random.Random(437).randrange(256) for _ in range(4000)))
        tool = subprocess.Popen([WINDOWS_TOOL_WRAPPER, "decode", "random.bin", "--text", "--colour", "-o", "scr.bin"],
                                stdout=write_end, stderr=subprocess.DEVNULL, cwd=self.folder.name)
        os.close(write_end)
        self.interrupt_when_temporaries_stand(tool, 1)
        os.close(read_end)
        self.assertEqual(glob.glob(self.path("scr.bin")), [])

    def test_ctrl_c_during_every_image_leaves_none(self):
        # Every image but the last's end given: the files of the first two stand ready.
        for block in ("0,0,24,79", "3,10,12,49", "20,0,24,79"):
            self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "--block", block,
                          "--append", "-o", "three.cmp")
        tool = subprocess.Popen([WINDOWS_TOOL_WRAPPER, "decode", "-", "--all", "-o", "image-%d"], stdin=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, cwd=self.folder.name)
        tool.stdin.write(self.read("three.cmp")[:-1])
        tool.stdin.flush()
        self.interrupt_when_temporaries_stand(tool, 2)
        tool.stdin.close()
        self.assertEqual(glob.glob(self.path("image-*")), [])

    def interrupt_when_temporaries_stand(self, tool, count):
        """Ctrl+C once `count` temporaries stand; then none may be left."""
        self.addCleanup(lambda: tool.poll() is None and tool.kill())
        deadline = time.monotonic() + SECONDS
        while len(glob.glob(self.path(".panoclip.*"))) < count and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertEqual(len(glob.glob(self.path(".panoclip.*"))), count, "the temporaries stood")
        tool.send_signal(signal.SIGINT)
        tool.wait(SECONDS)
        self.assertEqual(glob.glob(self.path(".panoclip.*")), [])


def as_shown(typescript):
    """A terminal's text as it shows it: wine's console draws with cursor sequences, and
    a space as a step to the right."""
    text = re.sub(rb"\x1b\[(\d*)C", lambda step: b" " * int(step.group(1) or 1), typescript)
    return re.sub(rb"\x1b\[[?\d;]*[A-Za-z]|\r", b"", text).decode("utf-8")


def run_in_cmd(folder, lines, **kwargs):
    """`lines` run by wine's cmd as a batch file in `folder`, whose exit code is the last
    line's; the lines as a user types them, but for cmd's doubled % in a batch file."""
    with open(os.path.join(folder, "commands.bat"), "wb") as f:
        f.write("".join(f"@{line.replace('%', '%%')}\r\n" for line in lines).encode("utf-8"))
        f.write(b"@exit /b %ERRORLEVEL%\r\n")
    return subprocess.run([*WINE_COMMAND, "cmd", "/c", "commands.bat"], capture_output=True, timeout=SECONDS,
                          cwd=folder, stdin=subprocess.DEVNULL, **kwargs)


def zip_files():
    """The zip's entries by name, and its one top folder."""
    with zipfile.ZipFile(WINDOWS_ZIP) as package:
        names = package.namelist()
        return {name: package.read(name) for name in names if not name.endswith("/")}, names


def version():
    return subprocess.run([LINUX_TOOL, "--version"], capture_output=True, timeout=SECONDS).stdout.split()[1].decode()


class WindowsZip(unittest.TestCase):
    """panoclip-VERSION-windows.zip, the release for DOSBox users: one folder with the DOS
    programs and the web page as the native build made them, their manual, panoclip.exe,
    a README.TXT for Windows and the licence, the texts with CR LF line ends."""

    @classmethod
    def setUpClass(cls):
        cls.top = f"panoclip-{version()}/"
        cls.files, cls.names = zip_files()

    def file(self, name):
        return self.files[self.top + name]

    def test_one_folder_of_the_release_files(self):
        self.assertEqual(sorted(self.names), sorted([self.top] + [self.top + name for name in (
            "PANOCLIP.COM", "UNVEIL.COM", "PANOCLIP.TXT", "panoclip.exe", "panoclip.html", "README.TXT",
            "COPYING.TXT")]))

    def test_programs_are_the_builds_own(self):
        for name, build in (("PANOCLIP.COM", DOS_BUILD_DIR), ("UNVEIL.COM", DOS_BUILD_DIR),
                            ("panoclip.html", os.path.join(DOS_BUILD_DIR, "web")),
                            ("panoclip.exe", os.path.dirname(WINDOWS_TOOL))):
            with open(os.path.join(build, name), "rb") as f:
                self.assertEqual(self.file(name), f.read(), name)

    def test_texts_in_crlf_lines(self):
        with open(os.path.join(SOURCE_DIR, "COPYING"), "rb") as f:
            self.assertEqual(self.file("COPYING.TXT"), f.read().replace(b"\n", b"\r\n"))
        with open(os.path.join(DOS_BUILD_DIR, "dos-manual.txt"), "rb") as f:
            self.assertEqual(self.file("PANOCLIP.TXT"), f.read().replace(b"\n", b"\r\n"))
        readme = self.file("README.TXT")
        self.assertNotIn(b"\n", readme.replace(b"\r\n", b""), "a line end other than CR LF")

    def test_readme_is_written_for_windows(self):
        text = self.file("README.TXT").decode("ascii")
        lines = text.split("\r\n")
        self.assertTrue(lines[0].startswith(f"PANOCLIP {version()} "))
        for number, line in enumerate(lines, 1):
            self.assertLessEqual(len(line), 79, f"line {number}")
            self.assertFalse(line.endswith("\\"), f"line {number} continues on the next")
        for leftover in ("share/", "/usr", "man ", "@"):
            self.assertNotIn(leftover, text)
        for name in ("PANOCLIP.COM", "UNVEIL.COM", "PANOCLIP.TXT", "panoclip.exe", "panoclip.html", "COPYING.TXT",
                     "mount c",
                     "panoclip.exe /?", "GPL-2.0-or-later", "GPL-2.0-only"):
            self.assertIn(name, text)

    def test_readme_commands_run_as_written(self):
        commands = [line.strip() for line in self.file("README.TXT").decode("ascii").split("\r\n")
                    if re.match(r"  panoclip\.exe \S", line)]
        self.assertGreaterEqual(len(commands), 5)
        with tempfile.TemporaryDirectory() as folder:
            shutil.copyfile(WINDOWS_TOOL, os.path.join(folder, "panoclip.exe"))
            screen = os.path.join(folder, "SCREEN.BIN")
            with open(screen, "wb") as f:
                f.write(bytes(table.worked_example_screen()))
            for block in ("0,0,24,79", "3,10,12,49"):
                subprocess.run([LINUX_TOOL, "encode", "--screen", screen, "--format", "cmp", "--block", block,
                                "--append", "-o", os.path.join(folder, "SNAP00.CMP")], check=True, timeout=SECONDS)
            for command in commands:
                with self.subTest(command):
                    result = run_in_cmd(folder, [command])
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            for made in ("SNAP00.png", "SNAP00-1.png", "SNAP00-2.png", "SNAP00.html", "SNAP00.txt", "SCREEN.COM",
                         "SCREEN.ANS"):
                self.assertGreater(os.path.getsize(os.path.join(folder, made)), 0, made)


class WindowsCommandLine(WindowsCase):
    """The command line as cmd gives it: /? as help, wildcards expanded where they are not
    quoted, a quoted folder whose name ends in a backslash; and starts from Explorer."""

    def setUp(self):
        super().setUp()
        shutil.copyfile(WINDOWS_TOOL, self.path("panoclip.exe"))
        for name in ("SNAP00.CMP", "SNAP01.CMP", os.path.join("sub", "SNAP07.CMP")):
            os.makedirs(os.path.dirname(self.path(name)), exist_ok=True)
            self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "-o", name)

    def test_slash_question_mark_is_help(self):
        for line, expected in (("panoclip.exe /?", "--help"), ("panoclip.exe render /?", "render --help")):
            with self.subTest(line):
                result = run_in_cmd(self.folder.name, [line])
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, self.run_tool(LINUX_TOOL, *expected.split()).stdout)

    def test_wildcards(self):
        one = self.read("SNAP00.CMP")
        for line, code, error in (
                ("panoclip.exe decode S*0.CMP -o out.bin", 0, b""),
                ("panoclip.exe decode sub\\S*.cmp -o out.bin", 0, b""),
                ("panoclip.exe decode SNAP0?.CMP -o out.bin", 2, b"decode takes one FILE"),
                ('panoclip.exe decode "S*0.CMP" -o out.bin', 2, b"cannot read S*0.CMP"),
                ("panoclip.exe decode *.none -o out.bin", 2, b"cannot read *.none")):
            with self.subTest(line):
                if os.path.exists(self.path("out.bin")):
                    os.remove(self.path("out.bin"))
                result = run_in_cmd(self.folder.name, [line])
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(error, result.stderr)
                self.assertEqual(os.path.exists(self.path("out.bin")), code == 0)
        self.assertEqual(self.read("SNAP00.CMP"), one)

    def test_a_quoted_folder_ending_in_a_backslash(self):
        os.mkdir(self.path("Meine Bilder"))
        for line in ('panoclip.exe decode SNAP00.CMP --all -o "Meine Bilder\\"',
                     'panoclip.exe decode SNAP01.CMP -o "Meine Bilder\\" --all'):
            with self.subTest(line):
                result = run_in_cmd(self.folder.name, [line])
                self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.path("Meine Bilder"))), ["SNAP00-001.bin", "SNAP01-001.bin"])
        # A quote escaped inside a closed stretch stays a quote.
        result = run_in_cmd(self.folder.name, ['panoclip.exe html SNAP00.CMP --title "say \\"hi\\" " -o -'])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(b'<title>say "hi" </title>', result.stdout)

    def on_a_terminal(self, command):
        """`command` run by sh on a terminal that script(1) lends, where wine gives the
        tool a console of its own, as Explorer does (from cmd, the console is cmd's too);
        what it shows is kept in `typescript`, and what is written to it is typed."""
        if not shutil.which("script"):
            self.skipTest("no script(1) to run the tool on a terminal")
        self.typescript = self.path("typescript")
        if os.path.exists(self.typescript):
            os.remove(self.typescript)
        tool = subprocess.Popen(["script", "-q", "-e", "-f", "-c", command, self.typescript], cwd=self.folder.name,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        self.addCleanup(lambda: tool.poll() is None and tool.kill())
        return tool

    def shown_once_it_waits(self, tool):
        """What the terminal shows once the tool asks for a key, after checking that it
        waits for one; then a key is pressed."""
        deadline = time.monotonic() + SECONDS
        while not (os.path.exists(self.typescript) and b"Press any key" in self.read("typescript")) \
                and time.monotonic() < deadline:
            time.sleep(0.05)
        shown = as_shown(self.read("typescript"))
        self.assertIn("\n\nPress any key to close this window.\n", shown)
        with self.assertRaises(subprocess.TimeoutExpired, msg="it waits for a key"):
            tool.wait(1)
        tool.stdin.write(b"x")
        tool.stdin.flush()
        return shown

    def test_started_from_explorer_with_nothing_to_do(self):
        tool = self.on_a_terminal(f'"{WINDOWS_TOOL_WRAPPER}"')
        shown = self.shown_once_it_waits(tool)
        self.assertIn("panoclip.exe render SNAP00.CMP -o SNAP00.png", shown)
        self.assertIn("Drop such files on panoclip.exe", shown)
        self.assertEqual(tool.wait(SECONDS), 0)
        result = run_in_cmd(self.folder.name, ["panoclip.exe"])
        self.assertEqual((result.returncode, result.stderr),
                         (2, b"panoclip: no command given; try panoclip --help\n"))

    def test_files_dropped_on_it_are_told_before_its_window_closes(self):
        """As Explorer starts the tool with the files dropped on it, whole paths, on a
        console of its own: the lines that say where the pictures went, or why not,
        stay until a key is pressed."""
        self.write("junk.cmp", b"not a screen at all")
        for files, code, lines in (
                (["SNAP00.CMP"], 0, [self.windows_path("SNAP00.CMP") + ": 1 picture in " +
                                     self.windows_path("SNAP00")]),
                (["junk.cmp", "SNAP01.CMP"], 1, [
                    "panoclip: " + self.windows_path("junk.cmp") + ": not a CMP",
                    self.windows_path("SNAP01.CMP") + ": 1 picture in " + self.windows_path("SNAP01")])):
            with self.subTest(files):
                paths = " ".join(shlex.quote(self.windows_path(name)) for name in files)
                tool = self.on_a_terminal(f'"{WINDOWS_TOOL_WRAPPER}" {paths}')
                shown = self.shown_once_it_waits(tool)
                self.assertEqual(tool.wait(SECONDS), code)
                for line in lines:
                    self.assertIn(line, shown)
                self.assertLess(shown.index(lines[-1]), shown.index("Press any key"))
        self.assertEqual(sorted(os.listdir(self.path("SNAP00"))), ["SNAP00-001.png"])

    def test_files_alone_on_a_shared_console_end_at_once(self):
        # No key is typed: a run that waited for one would not end.
        for command in (f'"{WINDOWS_TOOL_WRAPPER}" SNAP00.CMP | cat',
                        f'{" ".join(WINE_COMMAND)} cmd /c panoclip.exe SNAP00.CMP'):
            with self.subTest(command):
                tool = self.on_a_terminal(command)
                self.assertEqual(tool.wait(SECONDS), 0)
                shown = as_shown(self.read("typescript"))
                self.assertIn("SNAP00.CMP: 1 picture in SNAP00\n", shown)
                self.assertNotIn("Press any key", shown)


class HeldFiles(WindowsCase):
    """An OUT that another Windows program holds open, sharing it with none: the move
    over it is tried again while it is held, and the old file stays when it stays held."""

    def hold(self, name):
        """file_holder holding `name`, once it says it does."""
        holder = subprocess.Popen([*WINE_COMMAND, FILE_HOLDER, self.path(name)], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE)
        self.addCleanup(lambda: holder.poll() is None and holder.kill())
        ready, _, _ = select.select([holder.stdout], [], [], SECONDS)
        self.assertTrue(ready and holder.stdout.readline().strip() == b"held", "file_holder did not hold the file")
        return holder

    def release(self, holder):
        holder.stdin.close()
        self.assertEqual(holder.wait(SECONDS), 0)

    def test_held_throughout_is_reported_and_left(self):
        self.write("snap.png", b"old picture")
        holder = self.hold("snap.png")
        result = self.run_tool(WINDOWS_TOOL_WRAPPER, "render", "screen.bin", "-o", "snap.png")
        self.release(holder)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"cannot write snap.png: another program holds it open", result.stderr)
        self.assertEqual(self.read("snap.png"), b"old picture")
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["screen.bin", "snap.png"])

    def test_every_image_held_third_puts_the_first_two_back(self):
        for block in ("0,0,24,79", "3,10,12,49", "20,0,24,79"):
            self.run_tool(LINUX_TOOL, "encode", "--screen", "screen.bin", "--format", "cmp", "--block", block,
                          "--append", "-o", "three.cmp")
        self.write("s-1.png", b"old picture")
        self.write("s-3.png", b"held picture")
        holder = self.hold("s-3.png")
        result = self.run_tool(WINDOWS_TOOL_WRAPPER, "render", "three.cmp", "--all", "-o", "s-%d.png")
        self.release(holder)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"cannot write s-3.png: another program holds it open", result.stderr)
        self.assertEqual((self.read("s-1.png"), self.read("s-3.png")), (b"old picture", b"held picture"))
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["s-1.png", "s-3.png", "screen.bin", "three.cmp"])

    def test_let_go_while_tried_again(self):
        self.write("snap.png", b"old picture")
        holder = self.hold("snap.png")
        tool = subprocess.Popen([WINDOWS_TOOL_WRAPPER, "render", "screen.bin", "-o", "snap.png"],
                                cwd=self.folder.name, stderr=subprocess.PIPE)
        self.addCleanup(lambda: tool.poll() is None and tool.kill())
        # The temporary stands once the PNG is made, just before the first move.
        deadline = time.monotonic() + SECONDS
        while not glob.glob(self.path(".panoclip.*")) and tool.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.release(holder)
        self.assertEqual(tool.wait(SECONDS), 0, tool.stderr.read())
        self.run_tool(LINUX_TOOL, "render", "screen.bin", "-o", "linux.png")
        self.assertEqual(table.read_png(self.path("snap.png")), table.read_png(self.path("linux.png")))
        self.assertEqual(glob.glob(self.path(".panoclip.*")), [])


if __name__ == "__main__":
    # A test run stopped from outside (CTest's time limit) still stops its wine server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped by SIGTERM"))
    wine_folder = tempfile.mkdtemp(prefix="panoclip-wine-")
    try:
        WINDOWS_TOOL_WRAPPER = start_wine(wine_folder)
        os.environ["PANOCLIP_TOOL"] = WINDOWS_TOOL_WRAPPER
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import panoclip_tool_test as table
        skip_posix_only(table)
        suite = unittest.TestSuite([unittest.defaultTestLoader.loadTestsFromModule(table),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(SameOutputsAsLinux),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(WindowsNames),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(HeldFiles),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(WindowsCommandLine),
                                    unittest.defaultTestLoader.loadTestsFromTestCase(WindowsZip)])
        outcome = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        stop_wine()
        shutil.rmtree(wine_folder, ignore_errors=True)
    sys.exit(0 if outcome.wasSuccessful() else 1)
