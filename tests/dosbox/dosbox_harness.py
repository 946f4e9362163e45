"""Running DOS programs in DOSBox 0.74 for end-to-end tests.

A run gets a fresh folder mounted as C: holding the test's files and the guest helpers
(SCRDUMP, SCRLOAD, RUNCODE, MARKER, KEYECHO, TICKDRAW), runs batch lines from the autoexec and
ends with a marker file, because the DOSBox process exits 0 whatever happened inside.
Headless runs need no display; interactive runs get a private Xvfb display, a DOSBox
window whose own hotkeys are all unbound, and real keystrokes through XTEST.

Processes are started from the calling thread only (they are tied to it so that they
die with the test process); run instances in parallel as separate test processes.
"""

import contextlib
import ctypes
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import weakref

GUEST_DIR_VARIABLE = "PANOCLIP_GUEST_DIR"
BUILD_DIR_VARIABLE = "PANOCLIP_BUILD_DIR"
GUEST_HELPERS = ("SCRDUMP.COM", "SCRLOAD.COM", "RUNCODE.COM", "MARKER.COM", "KEYECHO.COM", "MCBSIZE.COM", "MCBLIST.COM",
                 "TICKDRAW.COM")
END_MARKER = "BATCHEND.MRK"

CPU_TYPE = "386"
# Fixed cycles: "max" burns a core per instance and "auto" stays at 3000 in real mode.
CYCLES = "fixed 15000"
DEFAULT_MACHINE = "svga_s3"

COLUMNS = 80
ROWS = 25
PAGE_BYTES = COLUMNS * ROWS * 2

XVFB_SCREEN = "1024x768x24"
KEY_DELAY_MS = 30
TYPE_DELAY_MS = 25
POLL_SECONDS = 0.05
START_SECONDS = 20
STOP_SECONDS = 5
TOOL_SECONDS = 20

# DOSBox's mapper, started with -startmapper on a fresh display, puts its window at
# the top left; this point is inside its Save button.
MAPPER_SAVE_BUTTON = ("417", "459")
MAPPER_SECONDS = 60
MAPPER_SAVE_POLLS = 20

DOS_NAME = re.compile(r"[A-Z0-9_$~!#%&{}@^()'`-]{1,8}(\.[A-Z0-9_$~!#%&{}@^()'`-]{1,3})?")
PR_SET_PDEATHSIG = 1


class DosboxError(AssertionError):
    """A run that did not get to the end of its batch, or a guest result that is missing."""


# ---- Text-page contents.

def screen_from_text(rows, attr=0x07):
    """The 4000 bytes of a text page showing rows (str in code page 437, or bytes),
    each padded with blanks to 80 columns, blank rows below, all in attribute attr."""
    if len(rows) > ROWS:
        raise ValueError(f"{len(rows)} rows do not fit on a {ROWS}-row page")
    page = bytearray()
    for row in range(ROWS):
        text = rows[row] if row < len(rows) else b""
        characters = text.encode("cp437") if isinstance(text, str) else bytes(text)
        if len(characters) > COLUMNS:
            raise ValueError(f"row {row} is longer than {COLUMNS} columns")
        for character in characters.ljust(COLUMNS, b" "):
            page += bytes((character, attr))
    return bytes(page)


def cells(screen, row, col, count=1):
    """(character, attribute) pairs of count cells from row, col on."""
    offset = (row * COLUMNS + col) * 2
    if not 0 <= offset <= len(screen) - count * 2:
        raise IndexError(f"cells {row},{col} (+{count}) are outside the page")
    return [(screen[offset + 2 * i], screen[offset + 2 * i + 1]) for i in range(count)]


def text_at(screen, row, col, length):
    """The characters of length cells from row, col on, decoded from code page 437."""
    return bytes(character for character, _ in cells(screen, row, col, length)).decode("cp437")


def describe_cell(character, attribute):
    glyph = bytes((character,)).decode("cp437")
    shown = f"{glyph!r} " if glyph.isprintable() else ""
    return f"{shown}{character:02X}h in {attribute:02X}h"


def screen_differences(expected, actual, limit=8):
    """Readable lines for the first limit cells that differ; empty when the pages match."""
    if len(expected) != PAGE_BYTES or len(actual) != PAGE_BYTES:
        return [f"page sizes differ: expected {len(expected)} bytes, got {len(actual)}"]
    lines = []
    differing = 0
    for cell in range(ROWS * COLUMNS):
        want = (expected[2 * cell], expected[2 * cell + 1])
        got = (actual[2 * cell], actual[2 * cell + 1])
        if want != got:
            differing += 1
            if len(lines) < limit:
                row, col = divmod(cell, COLUMNS)
                lines.append(f"row {row}, column {col}: expected {describe_cell(*want)},"
                             f" got {describe_cell(*got)}")
    if differing > len(lines):
        lines.append(f"... {differing} cells differ in all")
    return lines


def assert_screens_equal(expected, actual, limit=8):
    differences = screen_differences(expected, actual, limit)
    if differences:
        raise AssertionError("text pages differ:\n  " + "\n  ".join(differences))


# ---- Processes that die with the test.

def _die_with_parent():
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _start(argv, env, log):
    return subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                            stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)


def _stop(process, grace=STOP_SECONDS):
    """Ends process: SIGTERM, and SIGKILL after grace seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(STOP_SECONDS)


def _run_tool(argv, env):
    return subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=TOOL_SECONDS, check=True).stdout


def _base_environment():
    env = dict(os.environ)
    for name in ("DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY"):
        env.pop(name, None)
    env["SDL_AUDIODRIVER"] = "dummy"
    return env


class _Xvfb:
    """A private X display: Xvfb picks a free display number itself and writes it to a
    pipe once it accepts connections, so parallel instances never collide."""

    def __init__(self, log):
        reader, writer = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(writer), "-noreset", "-nolisten", "tcp",
                 "-screen", "0", XVFB_SCREEN],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                pass_fds=(writer,), preexec_fn=_die_with_parent)
        except BaseException:
            os.close(reader)
            raise
        finally:
            os.close(writer)
        try:
            with os.fdopen(reader, "rb", buffering=0) as pipe:
                self.display = f":{self._display_number(pipe)}"
            self.env = _base_environment()
            self.env["DISPLAY"] = self.display
            # Without this, Ctrl+Alt+Fn are the server's own keys and never arrive.
            _run_tool(["setxkbmap", "-option", "srvrkeys:none"], self.env)
        except BaseException:
            self.close()
            raise

    def _display_number(self, pipe):
        number = b""
        deadline = time.monotonic() + START_SECONDS
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([pipe], [], [], remaining)[0]:
                raise DosboxError(f"Xvfb did not come up within {START_SECONDS} s")
            chunk = pipe.read(16)
            if not chunk:
                raise DosboxError(f"Xvfb ended with {self.process.wait()}")
            number += chunk
        return int(number)

    def close(self):
        _stop(self.process)


def _wait_for_window(dosbox, env, deadline, describe):
    while True:
        if dosbox.poll() is not None:
            raise DosboxError(f"DOSBox ended before showing its window\n{describe()}")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(dosbox.pid)],
                               env=env, stdin=subprocess.DEVNULL, capture_output=True,
                               text=True, timeout=TOOL_SECONDS).stdout.split()
        if found:
            return found[0]
        if time.monotonic() >= deadline:
            raise DosboxError(f"DOSBox showed no window in time\n{describe()}")
        time.sleep(POLL_SECONDS)


# ---- The mapper file with DOSBox's hotkeys unbound.

def _cache_dir():
    build_dir = os.environ.get(BUILD_DIR_VARIABLE)
    base = build_dir if build_dir else tempfile.gettempdir()
    folder = os.path.join(base, "panoclip-dosbox-cache")
    os.makedirs(folder, exist_ok=True)
    return folder


def blank_mapper_file():
    """Absolute path of a mapper file binding every key as DOSBox does by default and
    none of DOSBox's own functions (Ctrl+F1 mapper, Ctrl+F9 quit, Alt+Enter, ...), which
    no option turns off. Made once per DOSBox binary and cached; concurrent callers wait
    for the first."""
    dosbox = shutil.which("dosbox")
    if dosbox is None:
        raise DosboxError("dosbox is not installed")
    binary = os.stat(dosbox)
    folder = _cache_dir()
    path = os.path.join(folder, f"mapper-blank-{binary.st_size}-{binary.st_mtime_ns}.map")
    with open(os.path.join(folder, "mapper.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(path):
            default = _default_mapper_text()
            blanked = [line.split()[0] if line.startswith("hand_") else line
                       for line in default.splitlines()]
            temporary = f"{path}.{os.getpid()}"
            with open(temporary, "w") as out:
                out.write("\n".join(blanked) + "\n")
            os.replace(temporary, path)
    return path


def _default_mapper_text():
    """DOSBox's full default mapper file, saved by clicking the mapper's Save button."""
    with tempfile.TemporaryDirectory(prefix="panoclip-mapper-") as scratch:
        saved = os.path.join(scratch, "default.map")
        config = os.path.join(scratch, "dosbox.conf")
        home = os.path.join(scratch, "home")
        os.mkdir(home)
        with open(config, "w") as out:
            out.write(f"[sdl]\nfullscreen=false\nmapperfile={saved}\n[mixer]\nnosound=true\n")
        log_path = os.path.join(scratch, "log.txt")
        with open(log_path, "wb") as log:
            xvfb = _Xvfb(log)
            try:
                env = dict(xvfb.env, HOME=home)
                dosbox = _start(["dosbox", "-conf", config, "-startmapper"], env, log)
                try:
                    deadline = time.monotonic() + MAPPER_SECONDS
                    _wait_for_window(dosbox, env, deadline, lambda: _read_text(log_path))
                    # A click before the mapper's loop runs is lost: click until a file
                    # appears. DOSBox writes it with one write at close, so a non-empty
                    # file is complete.
                    while not (os.path.exists(saved) and os.path.getsize(saved) > 0):
                        if time.monotonic() >= deadline:
                            raise DosboxError("the mapper's Save button wrote no file\n"
                                              + _read_text(log_path))
                        _run_tool(["xdotool", "mousemove", *MAPPER_SAVE_BUTTON, "click", "1"], env)
                        for _ in range(MAPPER_SAVE_POLLS):
                            if os.path.exists(saved) and os.path.getsize(saved) > 0:
                                break
                            time.sleep(POLL_SECONDS)
                finally:
                    # The mapper ignores SIGTERM.
                    _stop(dosbox, grace=0)
            finally:
                xvfb.close()
        text = _read_text(saved)
    names = [line.split()[0] for line in text.splitlines() if line.strip()]
    if not any(name.startswith("hand_") for name in names) or "key_esc" not in names:
        raise DosboxError(f"unexpected default mapper file:\n{text}")
    return text


def _read_text(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


# ---- The mounted folder.

def _check_dos_name(name):
    if not DOS_NAME.fullmatch(name):
        raise ValueError(f"{name!r} is not an upper-case 8.3 DOS name")


def _config(machine, drive_c, batch_lines, mapper_file=None, upper_memory=True):
    for line in batch_lines:
        if "\n" in line or "\r" in line:
            raise ValueError(f"batch line {line!r} holds a line break")
    # Normal priority: DOSBox's default raises its own, which starves parallel runs.
    sdl = ["fullscreen=false", "autolock=false", "priority=normal,normal"]
    if mapper_file:
        sdl.append(f"mapperfile={mapper_file}")
    sections = [
        ("sdl", sdl),
        ("dosbox", [f"machine={machine}"]),
        ("cpu", ["core=normal", f"cputype={CPU_TYPE}", f"cycles={CYCLES}"]),
        ("mixer", ["nosound=true"]),
        ("midi", ["mpu401=none", "mididevice=none"]),
        ("joystick", ["joysticktype=none"]),
        # DOSBox offers upper memory by default; a run may take it away.
        ("dos", ["keyboardlayout=none", f"umb={str(upper_memory).lower()}"]),
        # Echo off first: the shell's echo would write over the screen under test.
        # The end marker by full paths: the batch may end in another directory.
        ("autoexec", ["@echo off", f'mount c "{drive_c}"', "c:", "cls", *batch_lines,
                      f"C:\\MARKER C:\\{END_MARKER}", "exit"]),
    ]
    return "".join(f"[{name}]\n" + "".join(f"{line}\n" for line in lines)
                   for name, lines in sections)


def _guest_dir():
    folder = os.environ.get(GUEST_DIR_VARIABLE)
    if not folder:
        raise DosboxError(f"{GUEST_DIR_VARIABLE} is not set: run the test through ctest")
    return folder


class DosFolder:
    """The run's folder (mounted as C:, kept outside it: the config, HOME and DOSBox's
    log) and reading back what the guest wrote. DOS names are looked up ignoring case."""

    def __init__(self, files, batch_lines, machine, mapper_file=None, upper_memory=True):
        self.root = tempfile.mkdtemp(prefix="panoclip-dosbox-")
        self._finalizer = weakref.finalize(self, shutil.rmtree, self.root, True)
        self.folder = os.path.join(self.root, "C")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "dosbox.conf")
        self.log_path = os.path.join(self.root, "dosbox.log")
        os.mkdir(self.folder)
        os.mkdir(self.home)
        guest = _guest_dir()
        for helper in GUEST_HELPERS:
            shutil.copyfile(os.path.join(guest, helper), os.path.join(self.folder, helper))
        for name, content in files.items():
            _check_dos_name(name)
            if name in GUEST_HELPERS or name == END_MARKER:
                raise ValueError(f"{name} is the harness's own file")
            target = os.path.join(self.folder, name)
            if isinstance(content, (bytes, bytearray)):
                with open(target, "wb") as out:
                    out.write(content)
            else:
                shutil.copyfile(content, target)
        with open(self.config, "w") as out:
            out.write(_config(machine, self.folder, batch_lines, mapper_file, upper_memory))

    def cleanup(self):
        self._finalizer()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.cleanup()

    def names(self):
        return sorted(os.listdir(self.folder))

    def find(self, name):
        """Host path of the file called name in any case, or None."""
        for entry in os.listdir(self.folder):
            if entry.upper() == name.upper():
                return os.path.join(self.folder, entry)
        return None

    def exists(self, name):
        return self.find(name) is not None

    def path(self, name):
        found = self.find(name)
        if found is None:
            raise DosboxError(f"the guest wrote no {name}; C: holds {self.names()}")
        return found

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def screen(self, name="SCREEN.BIN"):
        """A text page written by SCRDUMP."""
        data = self.read(name)
        if len(data) != PAGE_BYTES:
            raise DosboxError(f"{name} holds {len(data)} bytes, not a {PAGE_BYTES}-byte page")
        return data

    def termination(self, name):
        """(exit code, termination type) written by RUNCODE."""
        line = self.read(name).decode("ascii", "replace").strip()
        match = re.fullmatch(r"(\d+) (\d+)", line)
        if not match:
            raise DosboxError(f"RUNCODE could not run the program: {line!r}")
        return int(match.group(1)), int(match.group(2))

    def exit_code(self, name):
        return self.termination(name)[0]

    def log(self):
        """What DOSBox printed on the host."""
        return _read_text(self.log_path) if os.path.exists(self.log_path) else ""

    def describe(self):
        return f"C: holds {self.names()}\nDOSBox said:\n{self.log()}"

    def check_batch_ended(self):
        if not self.exists(END_MARKER):
            raise DosboxError(f"DOSBox ended before the end of the batch\n{self.describe()}")


# ---- Headless runs.

class HeadlessRun(DosFolder):
    """A finished headless run; seconds is how long DOSBox ran."""
    seconds = None


def run_headless(files, batch_lines, machine=DEFAULT_MACHINE, timeout=60, upper_memory=True):
    """Runs batch_lines in DOSBox without a display and returns the HeadlessRun, once the
    batch has run to its end (DosboxError otherwise, and after timeout seconds). The run's
    folder goes with cleanup(), at the end of a with block, or when the object goes."""
    run = HeadlessRun(files, batch_lines, machine, upper_memory=upper_memory)
    try:
        env = dict(_base_environment(), SDL_VIDEODRIVER="dummy", HOME=run.home)
        started = time.monotonic()
        with open(run.log_path, "wb") as log:
            dosbox = _start(["dosbox", "-conf", run.config], env, log)
            try:
                dosbox.wait(timeout)
            except subprocess.TimeoutExpired:
                _stop(dosbox)
                raise DosboxError(f"DOSBox still ran after {timeout} s\n{run.describe()}")
        run.seconds = time.monotonic() - started
        run.check_batch_ended()
    except BaseException:
        run.cleanup()
        raise
    return run


# ---- Runs with real keystrokes.

class InteractiveRun(DosFolder):
    """DOSBox with a window on a private display. Every wait ends by the deadline set
    when the run started."""

    def __init__(self, files, batch_lines, machine, timeout, upper_memory=True):
        super().__init__(files, batch_lines, machine, blank_mapper_file(), upper_memory)
        self.deadline = time.monotonic() + timeout
        self._log = open(self.log_path, "wb")
        self._xvfb_log = open(os.path.join(self.root, "xvfb.log"), "wb")
        self._xvfb = None
        self.dosbox = None
        try:
            self._xvfb = _Xvfb(self._xvfb_log)
            self.display = self._xvfb.display
            self.env = dict(self._xvfb.env, HOME=self.home)
            self.dosbox = _start(["dosbox", "-conf", self.config], self.env, self._log)
            self.window = _wait_for_window(self.dosbox, self.env,
                                           min(self.deadline, time.monotonic() + START_SECONDS),
                                           self.describe)
            # XTEST keys go to the focus window; a fresh server's pointer may lie
            # outside DOSBox's window.
            self._tool("windowfocus", "--sync", self.window)
        except BaseException:
            self.close()
            self.cleanup()
            raise

    def _tool(self, *argv):
        return _run_tool(["xdotool", *argv], self.env)

    def _remaining(self, timeout):
        remaining = self.deadline - time.monotonic()
        return remaining if timeout is None else min(timeout, remaining)

    def wait_for_file(self, name, timeout=None):
        """Host path of name once the guest has created it (a marker: data written
        to a file reaches the host only when the guest closes it)."""
        limit = time.monotonic() + self._remaining(timeout)
        while True:
            found = self.find(name)
            if found:
                return found
            if self.dosbox.poll() is not None:
                raise DosboxError(f"DOSBox ended without writing {name}\n{self.describe()}")
            if time.monotonic() >= limit:
                raise DosboxError(f"no {name} in time\n{self.describe()}")
            time.sleep(POLL_SECONDS)

    def key(self, *names):
        """Presses and releases each xdotool key name (F10, alt+F10, Escape, Return)."""
        self._tool("key", "--delay", str(KEY_DELAY_MS), *names)

    def type(self, text):
        self._tool("type", "--delay", str(TYPE_DELAY_MS), text)

    def screenshot(self, path):
        """A PNG of DOSBox's window, for people; the blinking cursor makes it unfit for
        comparing."""
        subprocess.run(["import", "-window", self.window, path], env=self.env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=TOOL_SECONDS,
                       check=True)

    def finish(self, timeout=None):
        """Waits for the batch to run to its end and DOSBox to exit by itself."""
        try:
            self.dosbox.wait(self._remaining(timeout))
        except subprocess.TimeoutExpired:
            raise DosboxError(f"DOSBox did not finish the batch in time\n{self.describe()}")
        self.check_batch_ended()

    def close(self):
        if self.dosbox is not None:
            _stop(self.dosbox)
        if self._xvfb is not None:
            self._xvfb.close()
        self._log.close()
        self._xvfb_log.close()


@contextlib.contextmanager
def interactive(files, batch_lines, machine=DEFAULT_MACHINE, timeout=60, upper_memory=True):
    """An InteractiveRun; DOSBox, Xvfb and the run's folder go at the end of the block.
    Read the guest's results inside it."""
    run = InteractiveRun(files, batch_lines, machine, timeout, upper_memory)
    try:
        yield run
    finally:
        run.close()
        run.cleanup()

