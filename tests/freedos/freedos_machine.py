"""FreeDOS 1.2 in qemu as the real-kernel test machine: a copy of the boot floppy with
the test's files and an AUTOEXEC.BAT, booted headless, driven through qemu's monitor
(keys through the emulated keyboard controller, guest memory read back), with the
printer and serial ports sent to host files."""
import contextlib
import gzip
import os
import shutil
import socket
import subprocess
import tempfile
import time

FLOPPY = "/work/shared/freedos/freedos-1.2-boot.img.gz"
TEXT_PAGE = 0xB8000
PAGE_BYTES = 4000
COLUMNS = 80
POLL_SECONDS = 0.1
TOOL_SECONDS = 20
MONITOR_SECONDS = 10
STOP_SECONDS = 5


class FreedosError(AssertionError):
    """The machine did not get where the test waited for it to be."""


def _mtools(*argv):
    subprocess.run(argv, check=True, capture_output=True, timeout=TOOL_SECONDS,
                   env=dict(os.environ, MTOOLS_SKIP_CHECK="1"))


class FreedosMachine:
    """One boot of a copy of the floppy; ports: {"parallel": [LPT1 file, ...], "serial": [...]}."""

    def __init__(self, files, batch_lines, ports, timeout):
        self.deadline = time.monotonic() + timeout
        self.root = tempfile.mkdtemp(prefix="panoclip-freedos-")
        self.image = os.path.join(self.root, "floppy.img")
        with gzip.open(FLOPPY) as original, open(self.image, "wb") as copy:
            shutil.copyfileobj(original, copy)
        batch = os.path.join(self.root, "AUTOEXEC.BAT")
        with open(batch, "wb") as f:
            f.write("\r\n".join(["@ECHO OFF", *batch_lines, ""]).encode("ascii"))
        for name, source in {**files, "AUTOEXEC.BAT": batch}.items():
            _mtools("mcopy", "-o", "-i", self.image, source, f"::/{name}")
        self.port_files = {kind: [os.path.join(self.root, name) for name in names] for kind, names in ports.items()}
        self.monitor_path = os.path.join(self.root, "monitor.sock")
        argv = ["qemu-system-i386", "-m", "16", "-drive", f"file={self.image},format=raw,if=floppy", "-boot", "a",
                "-display", "none", "-monitor", f"unix:{self.monitor_path},server,nowait"]
        for kind, paths in self.port_files.items():
            for path in paths:
                argv += [f"-{kind}", f"file:{path}"]
        self.log = open(os.path.join(self.root, "qemu.log"), "wb")
        self.qemu = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        self.monitor = self._connect()

    def _remaining(self):
        return self.deadline - time.monotonic()

    def _connect(self):
        while True:
            try:
                monitor = socket.socket(socket.AF_UNIX)
                monitor.settimeout(MONITOR_SECONDS)
                monitor.connect(self.monitor_path)
                self._read_prompt(monitor)
                return monitor
            except (FileNotFoundError, ConnectionRefusedError):
                monitor.close()
                if self.qemu.poll() is not None or self._remaining() <= 0:
                    raise FreedosError(f"qemu's monitor never came up\n{self.describe()}")
                time.sleep(POLL_SECONDS)

    @staticmethod
    def _read_prompt(monitor):
        answer = b""
        while not answer.endswith(b"(qemu) "):
            chunk = monitor.recv(4096)
            if not chunk:
                raise FreedosError("qemu's monitor closed")
            answer += chunk
        return answer

    def command(self, text):
        self.monitor.sendall(text.encode("ascii") + b"\n")
        return self._read_prompt(self.monitor)

    def key(self, *names):
        """qemu key names: 5, p, esc, ret, shift-a ..."""
        for name in names:
            self.command(f"sendkey {name}")

    def memory(self, address, size):
        path = os.path.join(self.root, "memory.bin")
        self.command(f'pmemsave {address} {size} "{path}"')
        with open(path, "rb") as f:
            return f.read()

    def screen(self):
        return self.memory(TEXT_PAGE, PAGE_BYTES)

    def wait_for(self, what, ready):
        """Polls until ready() is true, by the run's deadline."""
        while not ready():
            if self.qemu.poll() is not None:
                raise FreedosError(f"qemu ended while waiting for {what}\n{self.describe()}")
            if self._remaining() <= 0:
                raise FreedosError(f"no {what} in time\n{self.describe()}")
            time.sleep(POLL_SECONDS)

    def wait_for_text(self, row, column, text):
        def shown():
            page = self.screen()
            start = (row * COLUMNS + column) * 2
            return bytes(page[start:start + 2 * len(text):2]) == text
        self.wait_for(f"{text!r} at row {row}, column {column}", shown)

    def port_output(self, kind, unit=0):
        with open(self.port_files[kind][unit], "rb") as f:
            return f.read()

    def describe(self):
        self.log.flush()
        with open(self.log.name, "rb") as f:
            return "qemu said:\n" + f.read().decode(errors="replace")

    def close(self):
        with contextlib.suppress(OSError):
            self.monitor.close()
        if self.qemu.poll() is None:
            self.qemu.terminate()
            try:
                self.qemu.wait(STOP_SECONDS)
            except subprocess.TimeoutExpired:
                self.qemu.kill()
                self.qemu.wait(STOP_SECONDS)
        self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


@contextlib.contextmanager
def booted(files, batch_lines, ports, timeout=60):
    """A FreedosMachine running the batch; qemu and its folder go at the end of the block."""
    machine = FreedosMachine(files, batch_lines, ports, timeout)
    try:
        yield machine
    finally:
        machine.close()
