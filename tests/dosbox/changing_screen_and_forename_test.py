#!/usr/bin/env python3
"""The pop-up in DOSBox, driven by real keystrokes, over a screen that a resident
program (TICKDRAW.COM) changes from the timer interrupt while the menu waits: the
menu's ANSI size was counted before the change, and the ANSI save, which finds the
block too complex now, writes nothing, neither to a new file nor by Append or
Overwrite. Then the forename prompt refuses the characters DOS refuses in names and
keeps the forename when nothing is left before a "." or blank."""
import unittest

import dosbox_harness as dosbox
import panoclip_files as files

BACKGROUND = dosbox.screen_from_text([b"C:\\> a program's screen"], attr=0x1E)
MENU_ROW, MENU_COLUMN = 5, 10
DRAWN_ROWS = range(17, 25)
TOO_COMPLEX = b" Block too complex for an ANSI file "
SECONDS = 120
# Snapshots until the timer has drawn below the menu: one tick is 55 ms.
TRIES = 20


def drawn_below_menu(screen):
    return all(dosbox.cells(screen, row, 0, 80) == [(ord("x"), 0x70 if c % 2 else 0x07) for c in range(80)]
               for row in DRAWN_ROWS)


class ChangingScreenAndForename(unittest.TestCase):
    def test_ansi_save_and_forename_prompt(self):
        test_files = {"MENUTEST.COM": files.dos_program("MENUTEST.COM"), "BG.BIN": BACKGROUND, "SNAP00.ANS": b"keep"}
        batch = ["SCRLOAD BG.BIN", "TICKDRAW", "MENUTEST"]
        with dosbox.interactive(test_files, batch, timeout=SECONDS) as run:
            run.wait_for_file("MENU.RDY")
            shots = 0

            def shot(*keys):
                nonlocal shots
                if keys:
                    run.key(*keys)
                run.key("F9")
                run.wait_for_file(f"SHOT{shots:02}.BIN")
                shots += 1
                return run.screen(f"SHOT{shots - 1:02}.BIN")

            menu = shot()
            for _ in range(TRIES):
                if drawn_below_menu(menu):
                    break
                menu = shot()
            self.assertTrue(drawn_below_menu(menu), "the timer program drew below the menu")
            self.assertNotEqual(dosbox.text_at(menu, MENU_ROW + 8, MENU_COLUMN + 39, 11), "too complex",
                                "the menu counted the screen before the change")

            windows = {"append": shot("4", "a"), "overwrite": shot("q", "4", "o")}
            windows["new file"] = shot("q", "f", "n", "e", "w", "Return", "4")
            for name, window in windows.items():
                with self.subTest(name):
                    self.assertEqual(dosbox.text_at(window, MENU_ROW + 1, MENU_COLUMN + 2, len(TOO_COMPLEX)),
                                     TOO_COMPLEX.decode("cp437"))

            # The forename prompt: "a*b?" keeps AB; an empty field and ".x" keep AB too.
            prompt = shot("q", "f", "a", "asterisk", "b", "question", "slash", "plus")
            forename = [shot("Return")]
            forename.append(shot("f", *["BackSpace"] * 4, "Return"))
            forename.append(shot("f", "period", "x", "Return"))
            run.key("Escape")
            run.finish()

            self.assertEqual(run.read("SNAP00.ANS"), b"keep")
            self.assertFalse(run.exists("NEW.ANS"))
            self.assertEqual(dosbox.text_at(prompt, MENU_ROW + 5, MENU_COLUMN + 22, 8), "AB      ")
            for screen in forename:
                self.assertEqual(dosbox.text_at(screen, MENU_ROW + 4, MENU_COLUMN + 12, 8), "AB      ")


if __name__ == "__main__":
    unittest.main(verbosity=2)
