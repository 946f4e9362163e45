#!/usr/bin/env python3
"""PANOCLIP.COM in upper memory on the real kernel: on the floppy with JemmEx and
DOS=HIGH,UMB, /I moves it into an upper block and leaves conventional memory as it
was; the moved copy pops up over a program and saves each form as the Linux tool
does; /U ends with 1 when nothing is resident, 0 when it removed the copy (every
vector and block given back, load after load) and 2 beneath a program loaded later;
the menu's U removes it too. One machine runs it all."""
import os
import tempfile
import unittest

import memory_chain
import panoclip_files as files
from freedos_harness import MACHINE_SECONDS, UMB_FLOPPY, freedos
from panoclip_on_freedos import (EXIT_CODES_FILE, HOTKEY, MENU_TITLE, panoclip_files,
                                 recorded_exit_code_lines, recorded_exit_codes)
from resident_program_test import BACKGROUND, FORMS

SAVING_MARKER, SAVED_MARKER = "S", "T"
REMOVING_MARKER, REMOVED_MARKER = "R", "Q"
FINISHED_MARKER = "F"
# The menu's keys for the saves in FORMS.
SAVE_KEYS = ("1", "2", "3", "4")
CYCLES = 3
HIGHEST_CODE = 3
GUEST_HELPERS = ("MCBLIST.COM", "MEMFREE.COM", "SCRLOAD.COM", "VECDUMP.COM", "PAGECOPY.COM")
# About 40 programs run from the floppy, and 8 s of saved-as windows.
SECONDS = 2 * MACHINE_SECONDS
VECTOR_TABLE_ADDRESS, VECTOR_TABLE_BYTES = 0, 1024


def uninstall(name):
    return recorded_exit_code_lines("PANOCLIP /U", HIGHEST_CODE, name)


def state(number):
    """Batch lines that record the largest free block, the memory chain and the vectors."""
    return [f"MEMFREE FREE{number}.TXT", f"MCBLIST CHAIN{number}.TXT", f"VECDUMP VEC{number}.BIN"]


def batch():
    cycles = []
    for cycle in range(1, CYCLES + 1):
        cycles += ["PANOCLIP /I", f"MCBLIST LOADED{cycle}.TXT", *uninstall(f"cycle{cycle}"),
                   f"MCBLIST GONE{cycle}.TXT"]
    return [*state(0), *uninstall("none"),
            "PANOCLIP /I", *state(1),
            "SCRLOAD BG.BIN", f"KEYWAIT {SAVING_MARKER} {SAVED_MARKER}",
            *uninstall("removed"), *state(2),
            *cycles,
            "PANOCLIP /I", f"KEYWAIT {REMOVING_MARKER} {REMOVED_MARKER}", *state(3),
            "PANOCLIP /I", "PAGECOPY", *state(4), *uninstall("trapped"), *state(5),
            f"SETMARK {FINISHED_MARKER}"]


def vectors_given_back(machine, key):
    """Presses key and waits for the vector table to change and then hold still: the
    resident copy's vectors given back."""
    hooked = machine.memory(VECTOR_TABLE_ADDRESS, VECTOR_TABLE_BYTES)
    last = [hooked]

    def changed_and_settled():
        table = machine.memory(VECTOR_TABLE_ADDRESS, VECTOR_TABLE_BYTES)
        settled = table != hooked and table == last[0]
        last[0] = table
        return settled
    machine.key(key)
    machine.wait_until(changed_and_settled, f"the vectors given back after {key}")


def run_machine():
    """The files the guest wrote, by upper-case name."""
    guest = os.environ["PANOCLIP_GUEST_DIR"]
    test_files = {**panoclip_files(), "BG.BIN": BACKGROUND,
                  **{name: os.path.join(guest, name) for name in GUEST_HELPERS}}
    with freedos(test_files, batch(), timeout=SECONDS, floppy=UMB_FLOPPY) as machine:
        machine.wait_for_marker(SAVING_MARKER)
        machine.key(HOTKEY)
        machine.wait_for_text(MENU_TITLE)
        # Typed ahead: the menu takes each key once the save before is done, Esc ends
        # the session and x goes to the program.
        machine.key(*SAVE_KEYS, "esc", "x")
        machine.wait_for_marker(REMOVING_MARKER)
        machine.key(HOTKEY)
        machine.wait_for_text(MENU_TITLE)
        vectors_given_back(machine, "u")
        # Removed, the hotkey is a key for the program.
        machine.key(HOTKEY)
        machine.wait_for_marker(FINISHED_MARKER)
        machine.stop()
        return {name.upper(): machine.read(name) for name in os.listdir(machine.results)}


class UpperMemoryOnFreedos(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.results = run_machine()

    def result(self, name):
        self.assertIn(name, self.results, f"the guest wrote no {name}")
        return self.results[name]

    def free(self, number):
        return int(self.result(f"FREE{number}.TXT"))

    def chain(self, name):
        return memory_chain.parse(self.result(name))

    def conventional(self, name):
        return [block for block in self.chain(name) if block.segment < memory_chain.CONVENTIONAL_END]

    def resident_block(self, name):
        return memory_chain.program_block(self.chain(name), "PANOCLIP")

    def assertGivenBack(self, name):
        self.assertEqual(memory_chain.merged(self.chain(name)), memory_chain.merged(self.chain("CHAIN0.TXT")), name)

    def test_moves_into_upper_memory_within_the_budget(self):
        block = self.resident_block("CHAIN1.TXT")
        self.assertGreaterEqual(block.segment, memory_chain.CONVENTIONAL_END)
        self.assertLessEqual(block.paragraphs * memory_chain.PARAGRAPH, files.resident_budget())

    def test_conventional_memory_unchanged_by_the_load(self):
        self.assertEqual(self.free(1), self.free(0))
        self.assertEqual(self.conventional("CHAIN1.TXT"), self.conventional("CHAIN0.TXT"))

    def test_moved_copy_saves_each_form_as_the_linux_tool_does(self):
        with tempfile.TemporaryDirectory() as scratch:
            for form in FORMS:
                with self.subTest(form):
                    self.assertEqual(self.result(f"SNAP00.{form.upper()}"), files.encode(scratch, BACKGROUND, form))

    def test_uninstall_exit_codes(self):
        codes = recorded_exit_codes(self.result(EXIT_CODES_FILE))
        self.assertEqual(codes, {"none": "1", "removed": "0", "trapped": "2",
                                 **{f"cycle{cycle}": "0" for cycle in range(1, CYCLES + 1)}})

    def test_uninstall_gives_back_every_vector_and_block(self):
        self.assertEqual(self.result("VEC2.BIN"), self.result("VEC0.BIN"))
        self.assertEqual(self.free(2), self.free(0))
        self.assertGivenBack("CHAIN2.TXT")

    def test_each_load_takes_the_same_upper_block_and_each_uninstall_gives_it_back(self):
        first = self.resident_block("CHAIN1.TXT")
        for cycle in range(1, CYCLES + 1):
            with self.subTest(cycle=cycle):
                self.assertEqual(self.resident_block(f"LOADED{cycle}.TXT").segment, first.segment)
                self.assertGivenBack(f"GONE{cycle}.TXT")

    def test_u_in_the_menu_gives_back_every_vector_and_block(self):
        self.assertEqual(self.result("VEC3.BIN"), self.result("VEC0.BIN"))
        self.assertEqual(self.free(3), self.free(0))
        self.assertGivenBack("CHAIN3.TXT")

    def test_uninstall_beneath_a_later_program_changes_nothing(self):
        self.assertEqual(self.result("VEC5.BIN"), self.result("VEC4.BIN"))
        self.assertEqual(self.free(5), self.free(4))
        self.assertEqual(self.chain("CHAIN5.TXT"), self.chain("CHAIN4.TXT"))
        self.assertGreaterEqual(self.resident_block("CHAIN5.TXT").segment, memory_chain.CONVENTIONAL_END)


if __name__ == "__main__":
    unittest.main(verbosity=2)
