#!/usr/bin/env python3
"""A signal that ends panoclip while OUT's temporary stands beside it (decode writes its
text before putting SCREEN in place) leaves no temporary behind, and the tool still ends
by that signal: a closed pipe, an interrupt, a termination, a hang-up. So too while the
files of --all are made, each beside its own OUT."""
import fcntl
import glob
import os
import random
import signal
import subprocess
import tempfile
import time
import unittest

TOOL = os.environ["PANOCLIP_TOOL"]
SECONDS = 30
# The smallest pipe Linux gives: the coloured text of a screen fills it many times over
# (and the 64 KB pipes of other systems too).
PIPE_BYTES = 4096


def wait_until(condition, what):
    deadline = time.monotonic() + SECONDS
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {SECONDS} s for {what}")
        time.sleep(0.01)


class EndingSignals(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        rng = random.Random(19)
        self.screen = os.path.join(self.folder.name, "screen.bin")
        with open(self.screen, "wb") as f:
            f.write(bytes(rng.randrange(256) for _ in range(4000)))
        self.out = os.path.join(self.folder.name, "scr.bin")

    def temporaries(self):
        return glob.glob(os.path.join(self.folder.name, ".panoclip.*"))

    def decode_into_pipe(self):
        """decode --text --colour -o OUT into a pipe that nobody reads yet: (process, read end)."""
        read_end, write_end = os.pipe()
        if hasattr(fcntl, "F_SETPIPE_SZ"):
            fcntl.fcntl(write_end, fcntl.F_SETPIPE_SZ, PIPE_BYTES)
        tool = subprocess.Popen([TOOL, "decode", self.screen, "--text", "--colour", "-o", self.out],
                                stdout=write_end, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.addCleanup(lambda: tool.poll() is None and tool.kill())
        return tool, read_end

    def test_closed_pipe(self):
        tool, read_end = self.decode_into_pipe()
        wait_until(lambda: self.temporaries() or tool.poll() is not None, "the temporary")
        self.assertTrue(self.temporaries(), "the temporary stood while the text was written")
        os.close(read_end)
        self.assertEqual(tool.wait(SECONDS), -signal.SIGPIPE)
        self.assertEqual(self.temporaries(), [])
        self.assertFalse(os.path.exists(self.out))

    def test_interrupt_termination_hang_up(self):
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                tool, read_end = self.decode_into_pipe()
                wait_until(lambda: self.temporaries(), "the temporary")
                tool.send_signal(number)
                self.assertEqual(tool.wait(SECONDS), -number)
                os.close(read_end)
                self.assertEqual(self.temporaries(), [])
                self.assertFalse(os.path.exists(self.out))

    def test_every_image_series(self):
        # Every image but the last's end given: the files of the first two stand ready.
        cmp = os.path.join(self.folder.name, "three.cmp")
        for block in ("0,0,24,79", "3,10,12,49", "20,0,24,79"):
            subprocess.run([TOOL, "encode", "--screen", self.screen, "--format", "cmp", "--block", block, "--append",
                            "-o", cmp], check=True, timeout=SECONDS)
        with open(cmp, "rb") as f:
            held_back = f.read()[:-1]
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal=number.name):
                tool = subprocess.Popen([TOOL, "decode", "-", "--all", "-o", os.path.join(self.folder.name, "image-%d")],
                                        stdin=subprocess.PIPE, stderr=subprocess.DEVNULL)
                self.addCleanup(lambda: tool.poll() is None and tool.kill())
                tool.stdin.write(held_back)
                tool.stdin.flush()
                wait_until(lambda: len(self.temporaries()) == 2, "the first two images' temporaries")
                tool.send_signal(number)
                self.assertEqual(tool.wait(SECONDS), -number)
                tool.stdin.close()
                self.assertEqual(self.temporaries(), [])
                self.assertEqual(glob.glob(os.path.join(self.folder.name, "image-*")), [])

    def test_ignored_hang_up_stays_ignored(self):
        # As under nohup: the tool goes on and puts OUT in place.
        tool = subprocess.run([TOOL, "decode", self.screen, "--text", "-o", self.out], capture_output=True,
                              timeout=SECONDS, preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
        self.assertEqual(tool.returncode, 0)
        self.assertEqual(os.path.getsize(self.out), 4000)


if __name__ == "__main__":
    unittest.main()
