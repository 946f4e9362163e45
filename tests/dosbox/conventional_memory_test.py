#!/usr/bin/env python3
"""PANOCLIP.COM where DOS offers no upper memory (DOSBox with umb=false): it stays in
conventional memory as its own block within its budget, pops up over a program and
saves as the Linux tool does, and gives every byte back when U removes it."""
import os
import tempfile
import unittest

import dosbox_harness as dosbox
import memory_chain
import panoclip_files as files
from resident_program_test import BACKGROUND, guest_helper, off_cursor, panoclip
from window_pictures import Window

SECONDS = 100


class ConventionalMemory(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        test_files = {"PANOCLIP.COM": panoclip(), "BG.BIN": BACKGROUND,
                      "KEYSTEP.COM": guest_helper("KEYSTEP.COM"), "MEMFREE.COM": guest_helper("MEMFREE.COM")}
        batch = ["MEMFREE MEM0.TXT", "MCBLIST CHAIN0.TXT", "PANOCLIP /I", "MEMFREE MEM1.TXT",
                 "MCBLIST CHAIN1.TXT", "SCRLOAD BG.BIN", "KEYSTEP A 2", "MEMFREE MEM2.TXT",
                 "MCBLIST CHAIN2.TXT"]
        with tempfile.TemporaryDirectory() as scratch, \
                dosbox.interactive(test_files, batch, timeout=SECONDS, upper_memory=False) as run:
            window = Window(run, scratch)
            run.wait_for_file("A0.KEY")
            program = window.picture()
            window.key_and_wait(program, "F10", where=off_cursor)
            run.key("1")
            run.wait_for_file("SNAP00.CMP")
            run.key("Escape", "x")
            run.wait_for_file("A1.KEY")
            window.key_and_wait(program, "F10", where=off_cursor)
            run.key("u")
            window.wait_until_same(program, off_cursor, "the program's screen after U")
            run.key("y")
            run.finish()
            cls.results = {name.upper(): run.read(name) for name in run.names()}

    def result(self, name):
        self.assertIn(name, self.results, f"the guest wrote no {name}")
        return self.results[name]

    def free(self, name):
        return int(self.result(name).decode("ascii").strip())

    def chain(self, name):
        return memory_chain.parse(self.result(name))

    def test_resident_in_conventional_memory_within_the_budget(self):
        chain = self.chain("CHAIN1.TXT")
        self.assertFalse(any(block.segment >= memory_chain.CONVENTIONAL_END for block in chain), "upper memory")
        block = memory_chain.program_block(chain, "PANOCLIP")
        self.assertLessEqual(block.paragraphs * memory_chain.PARAGRAPH, memory_chain.RESIDENT_BUDGET)
        self.assertLess(self.free("MEM1.TXT"), self.free("MEM0.TXT"), "the load kept memory")

    def test_session_saves_as_the_linux_tool_does(self):
        with tempfile.TemporaryDirectory() as scratch:
            self.assertEqual(self.result("SNAP00.CMP"), files.encode(scratch, BACKGROUND, "cmp"))

    def test_uninstall_gives_back_every_byte(self):
        self.assertEqual(self.free("MEM2.TXT"), self.free("MEM0.TXT"))
        self.assertEqual(memory_chain.merged(self.chain("CHAIN2.TXT")), memory_chain.merged(self.chain("CHAIN0.TXT")))


if __name__ == "__main__":
    unittest.main(verbosity=2)
