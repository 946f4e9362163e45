"""Running DOS programs on the FreeDOS kernel in qemu for end-to-end tests.

A run gets its own copy of a FreeDOS boot floppy (the plain one, or the one with upper
memory) with the test's files, the guest helpers and an AUTOEXEC.BAT on it, and boots it
in a headless qemu-system-i386 under the BIOS that PANOCLIP_FREEDOS_BIOS names. The
test drives the machine through qemu's monitor: keys go through the emulated keyboard
controller (so a hotkey arrives as on a real PC), the text page and the marker byte
are read from guest memory. Files come back from the floppy once qemu has stopped.
Every wait ends by the deadline set when the run started.
"""

import collections
import contextlib
import gzip
import hashlib
import os
import re
import select
import shutil
import socket
import subprocess
import tempfile
import time
import weakref

from dosbox_harness import COLUMNS, PAGE_BYTES, ROWS, text_at

IMAGE_VARIABLE = "PANOCLIP_FREEDOS_IMAGE"
UMB_IMAGE_VARIABLE = "PANOCLIP_FREEDOS_UMB_IMAGE"
BIOS_VARIABLE = "PANOCLIP_FREEDOS_BIOS"
GUEST_DIR_VARIABLE = "PANOCLIP_FREEDOS_GUEST_DIR"
GUEST_HELPERS = ("SETMARK.COM", "AUXREAD.COM", "ERRKEEP.COM", "KEYWAIT.COM", "KEYHOLD.COM", "DISKFLAG.COM",
                 "DEVSLOW.COM", "KEYKEEP.COM", "MOUSEDRV.COM", "STKHOG.COM")

# A gzipped floppy image: the variable that names it, the sha256 of its contents, and
# whether it loads a memory manager that gives DOS upper memory.
Floppy = collections.namedtuple("Floppy", "variable sha256 upper_memory")
PLAIN_FLOPPY = Floppy(IMAGE_VARIABLE, "a3ad1234601b6e68a9e081aaf673f043b6bf620fdef4e701464c0c1eee5c3819", False)
# The same with JemmEx and DOS=HIGH,UMB.
UMB_FLOPPY = Floppy(UMB_IMAGE_VARIABLE, "655143931a5a384311bf90b96ce76a2e532707dc939de149572fccad339d9bd5", True)
UMB_CONFIG = "FDCONFIG.SYS"

# A BIOS the machine may run: qemu's options for it, a text its ROM holds, the monitor
# commands that set it up before its first instruction, and the UMB floppy's UMB_CONFIG
# on this machine (None: the floppy's own).
Bios = collections.namedtuple("Bios", "options signature setup upper_memory_config")
# CMOS byte 3Fh, bit 0: the Bochs BIOS's fast boot, without its 3-second wait for F12.
BOCHS_FAST_BOOT = ("o /b 0x70 0x3f", "o /b 0x71 0x01")
BIOSES = {
    "seabios": Bios(("-nic", "none"), b"SeaBIOS", (), None),
    # The Bochs BIOS halts in POST on qemu's default machine; on the ISA one it needs
    # the VGA BIOS put where its option ROM scan looks. That machine has RAM at
    # C0000h-EFFFFh, which JemmEx takes for memory in use unless told to include it.
    "bochs": Bios(("-M", "isapc", "-bios", "/usr/share/bochs/BIOS-bochs-legacy", "-net", "none",
                   "-device", "loader,file=/usr/share/vgabios/vgabios-stdvga.bin,addr=0xc0000,force-raw=on"),
                  b"The Bochs Project", BOCHS_FAST_BOOT,
                  b"DOS=HIGH,UMB\r\nDEVICE=A:\\JEMMEX.EXE I=D000-EFFF\r\n"),
}
DEFAULT_BIOS = "seabios"
BOOT_FILES = ("KERNEL.SYS", "COMMAND.COM", "AUTOEXEC.BAT")

TEXT_PAGE_ADDRESS = 0xB8000
MARKER_ADDRESS = 0x4F0          # 0040:00F0, where SETMARK and the other helpers write
TICK_COUNT_ADDRESS = 0x46C      # 0040:006C, the BIOS clock: 18.2 ticks a second
TICKS_PER_SECOND = 18.2
# Without acceleration on a loaded host the guest's clock may fall behind the host's.
SLOW_CLOCK_FACTOR = 4
MEMORY_MB = "16"

MONITOR_PROMPT = b"\r\n(qemu) "
POLL_SECONDS = 0.05
START_SECONDS = 30
STOP_SECONDS = 5
TOOL_SECONDS = 20
# How long one machine may take from boot to its last wait: a few seconds on an idle
# host, many times that under TCG on a loaded one.
MACHINE_SECONDS = 150

# qemu's names for the keys behind characters that are not themselves a key name.
KEY_NAMES = {" ": "spc", "\\": "backslash", ".": "dot", ":": "shift-semicolon",
             "/": "slash", "-": "minus", "_": "shift-minus", "*": "shift-8",
             ">": "shift-dot", "<": "shift-comma", "|": "shift-backslash", ",": "comma",
             "=": "equal", "%": "shift-5", "\r": "ret", "\n": "ret"}

DOS_NAME = re.compile(r"[A-Z0-9_$~!#%&{}@^()'`-]{1,8}(\.[A-Z0-9_$~!#%&{}@^()'`-]{1,3})?")


class FreedosError(AssertionError):
    """A run that did not reach a state in time, or a guest result that is missing."""


def _environment_path(variable):
    value = os.environ.get(variable)
    if not value:
        raise FreedosError(f"{variable} is not set: run the test through ctest")
    return value


def chosen_bios():
    """The Bios that PANOCLIP_FREEDOS_BIOS names, SeaBIOS when it is not set."""
    name = os.environ.get(BIOS_VARIABLE) or DEFAULT_BIOS
    if name not in BIOSES:
        raise FreedosError(f"{BIOS_VARIABLE}={name}: the BIOS is one of {sorted(BIOSES)}")
    return BIOSES[name]


def _run_tool(argv):
    return subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=TOOL_SECONDS, check=True).stdout


def _check_dos_name(name):
    if not DOS_NAME.fullmatch(name):
        raise ValueError(f"{name!r} is not an upper-case 8.3 DOS name")


def screen_rows(screen):
    """The page's rows as text, trailing blanks cut."""
    return [text_at(screen, row, 0, COLUMNS).rstrip() for row in range(ROWS)]


def screen_shows(screen, text):
    return any(text in row for row in screen_rows(screen))


def key_names(text):
    """qemu's key names for typing text at a US keyboard."""
    names = []
    for character in text:
        if character in KEY_NAMES:
            names.append(KEY_NAMES[character])
        elif character.isascii() and character.isalnum():
            names.append(f"shift-{character.lower()}" if character.isupper() else character)
        else:
            raise ValueError(f"no key name for {character!r}")
    return names


class _Monitor:
    """qemu's human monitor on a unix socket: one command at a time, each answered
    once the monitor shows its prompt again."""

    def __init__(self, path, deadline, alive):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        while True:
            try:
                self.socket.connect(path)
                break
            except (FileNotFoundError, ConnectionRefusedError):
                if not alive() or time.monotonic() >= deadline:
                    self.socket.close()
                    raise FreedosError("qemu's monitor did not come up in time")
                time.sleep(POLL_SECONDS)
        self._read_until_prompt(deadline, b"(qemu) ")

    def _read_until_prompt(self, deadline, prompt=MONITOR_PROMPT):
        answer = b""
        while not answer.endswith(prompt):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([self.socket], [], [], remaining)[0]:
                raise FreedosError(f"qemu's monitor did not answer in time: {answer[-200:]!r}")
            chunk = self.socket.recv(4096)
            if not chunk:
                raise FreedosError("qemu's monitor closed")
            answer += chunk
        return answer

    def command(self, line, deadline):
        self.socket.sendall(line.encode("ascii") + b"\n")
        return self._read_until_prompt(deadline)

    def close(self):
        self.socket.close()


class FreedosMachine:
    """A booted copy of a FreeDOS floppy (PLAIN_FLOPPY or UMB_FLOPPY) under the BIOS that
    PANOCLIP_FREEDOS_BIOS names (seabios, the default, or bochs); on the UMB floppy, the
    BIOS's upper_memory_config is its UMB_CONFIG. files maps upper-case
    8.3 names, or paths of them such as BIN/PANOCLIP.COM, to bytes or host paths;
    autoexec_lines run after "@echo off"; extra_args go to qemu as they are (for instance
    "-drive", "if=floppy,index=1" for an empty drive B:, or "-serial" and "-parallel" to
    files or sockets)."""

    def __init__(self, files, autoexec_lines, extra_args=(), timeout=MACHINE_SECONDS, floppy=PLAIN_FLOPPY):
        self.deadline = time.monotonic() + timeout
        self.root = tempfile.mkdtemp(prefix="panoclip-freedos-")
        self._finalizer = weakref.finalize(self, shutil.rmtree, self.root, True)
        self.image = os.path.join(self.root, "floppy.img")
        self.monitor_path = os.path.join(self.root, "monitor.sock")
        self.log_path = os.path.join(self.root, "qemu.log")
        self.results = None
        self.qemu = None
        self.monitor = None
        self._log = None
        try:
            self.bios = chosen_bios()
            self._make_image(floppy, files, autoexec_lines)
            self._log = open(self.log_path, "wb")
            # Stopped until the BIOS is set up.
            self.qemu = subprocess.Popen(
                ["qemu-system-i386", "-S", "-m", MEMORY_MB, *self.bios.options,
                 "-drive", f"file={self.image},format=raw,if=floppy,index=0", "-boot", "a",
                 "-display", "none", "-monitor", f"unix:{self.monitor_path},server,nowait",
                 *extra_args],
                stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
            self.monitor = _Monitor(self.monitor_path,
                                    min(self.deadline, time.monotonic() + START_SECONDS),
                                    lambda: self.qemu.poll() is None)
            for line in (*self.bios.setup, "cont"):
                self.command(line)
        except BaseException:
            self.close()
            self.cleanup()
            raise

    def _make_image(self, floppy, files, autoexec_lines):
        with gzip.open(_environment_path(floppy.variable)) as packed:
            data = packed.read()
        if hashlib.sha256(data).hexdigest() != floppy.sha256:
            raise FreedosError(f"the floppy image that {floppy.variable} names is not the one the tests know")
        with open(self.image, "wb") as out:
            out.write(data)
        sources = os.path.join(self.root, "files")
        os.mkdir(sources)
        guest = _environment_path(GUEST_DIR_VARIABLE)
        for helper in GUEST_HELPERS:
            shutil.copyfile(os.path.join(guest, helper), os.path.join(sources, helper))
        if floppy.upper_memory and self.bios.upper_memory_config:
            # A test's own UMB_CONFIG, in files, replaces this one.
            with open(os.path.join(sources, UMB_CONFIG), "wb") as out:
                out.write(self.bios.upper_memory_config)
        for name, content in files.items():
            parts = name.split("/")
            for part in parts:
                _check_dos_name(part)
            if name in GUEST_HELPERS or name in BOOT_FILES:
                raise ValueError(f"{name} is the harness's own file")
            target = os.path.join(sources, *parts)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if isinstance(content, (bytes, bytearray)):
                with open(target, "wb") as out:
                    out.write(content)
            else:
                shutil.copyfile(content, target)
        for line in autoexec_lines:
            if "\n" in line or "\r" in line:
                raise ValueError(f"batch line {line!r} holds a line break")
        with open(os.path.join(sources, "AUTOEXEC.BAT"), "wb") as out:
            out.write("".join(f"{line}\r\n" for line in ["@echo off", *autoexec_lines])
                      .encode("ascii"))
        names = sorted(os.listdir(sources))
        _run_tool(["mcopy", "-s", "-o", "-i", self.image, *(os.path.join(sources, n) for n in names),
                   "::/"])

    def _remaining(self, timeout):
        remaining = self.deadline - time.monotonic()
        return remaining if timeout is None else min(timeout, remaining)

    def command(self, line):
        """A monitor command's answer."""
        if self.qemu.poll() is not None:
            raise FreedosError(f"qemu ended with {self.qemu.returncode}\n{self.describe()}")
        return self.monitor.command(line, self.deadline)

    def memory(self, address, size):
        """size bytes of guest physical memory from address. JemmEx pages only what it
        maps into upper memory: the vectors, the BIOS data area, the text page and the
        BIOS read the same through its paging (qemu's memsave) as here."""
        path = os.path.join(self.root, "memory.bin")
        self.command(f'pmemsave {address:#x} {size} "{path}"')
        with open(path, "rb") as f:
            data = f.read()
        if len(data) != size:
            raise FreedosError(f"pmemsave gave {len(data)} bytes, not {size}")
        return data

    def screen(self):
        """The 4000 bytes of the text page at B800h."""
        return self.memory(TEXT_PAGE_ADDRESS, PAGE_BYTES)

    def screen_text(self):
        return "\n".join(screen_rows(self.screen()))

    def marker(self):
        return chr(self.memory(MARKER_ADDRESS, 1)[0])

    def ticks(self):
        return int.from_bytes(self.memory(TICK_COUNT_ADDRESS, 4), "little")

    def key(self, *names):
        """Presses and releases each qemu key name (f10, esc, ret, shift-a) in turn."""
        for name in names:
            self.command(f"sendkey {name}")

    def type(self, text):
        self.key(*key_names(text))

    def wait_until(self, condition, what, timeout=None):
        """Polls condition() until it gives a true value, which is returned."""
        limit = time.monotonic() + self._remaining(timeout)
        while True:
            result = condition()
            if result:
                return result
            if time.monotonic() >= limit:
                raise FreedosError(f"no {what} in time\nthe screen showed:\n{self.screen_text()}")
            time.sleep(POLL_SECONDS)

    def wait_for_marker(self, character, timeout=None):
        self.wait_until(lambda: self.marker() == character, f"marker {character!r}", timeout)

    def wait_for_text(self, text, timeout=None):
        """The text page once it shows text on one of its rows."""
        def showing():
            screen = self.screen()
            return screen if screen_shows(screen, text) else None
        return self.wait_until(showing, f"{text!r} on the screen", timeout)

    def watch_ticks(self, ticks, check):
        """Calls check(screen) on every poll until the guest's clock has advanced by
        ticks: for what must not happen during a stretch of guest time."""
        start = self.ticks()
        guest_seconds = ticks / TICKS_PER_SECOND
        limit = time.monotonic() + self._remaining(guest_seconds * SLOW_CLOCK_FACTOR + START_SECONDS)
        while (self.ticks() - start) % (1 << 32) < ticks:
            check(self.screen())
            if time.monotonic() >= limit:
                raise FreedosError(f"the guest's clock did not advance {ticks} ticks in time")
            time.sleep(POLL_SECONDS)
        check(self.screen())

    def stop(self):
        """Ends qemu and copies the floppy's root folder out for read()."""
        if self.qemu.poll() is None:
            with contextlib.suppress(FreedosError, OSError):
                self.monitor.socket.sendall(b"quit\n")
            try:
                self.qemu.wait(STOP_SECONDS)
            except subprocess.TimeoutExpired:
                self.qemu.kill()
                self.qemu.wait(STOP_SECONDS)
        self.results = os.path.join(self.root, "results")
        shutil.rmtree(self.results, ignore_errors=True)
        os.mkdir(self.results)
        _run_tool(["mcopy", "-s", "-n", "-i", self.image, "::/*", self.results])

    def read(self, name):
        """A file the guest wrote, after stop(); DOS names are looked up ignoring case."""
        if self.results is None:
            raise FreedosError("read() comes after stop()")
        for entry in os.listdir(self.results):
            if entry.upper() == name.upper():
                with open(os.path.join(self.results, entry), "rb") as f:
                    return f.read()
        raise FreedosError(f"the guest wrote no {name}; the floppy holds "
                           f"{sorted(os.listdir(self.results))}")

    def log(self):
        if not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, "rb") as f:
            return f.read().decode("latin-1")

    def describe(self):
        return f"qemu said:\n{self.log()}"

    def close(self):
        if self.monitor is not None:
            self.monitor.close()
        if self.qemu is not None and self.qemu.poll() is None:
            self.qemu.kill()
            self.qemu.wait(STOP_SECONDS)
        if self._log is not None:
            self._log.close()

    def cleanup(self):
        self._finalizer()


@contextlib.contextmanager
def freedos(files, autoexec_lines, extra_args=(), timeout=MACHINE_SECONDS, floppy=PLAIN_FLOPPY):
    """A FreedosMachine; qemu and the run's folder go at the end of the block."""
    machine = FreedosMachine(files, autoexec_lines, extra_args, timeout, floppy)
    try:
        yield machine
    finally:
        machine.close()
        machine.cleanup()
