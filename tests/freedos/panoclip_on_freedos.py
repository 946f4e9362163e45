"""What the FreeDOS tests share about PANOCLIP.COM: where the build put it, the
batch that loads it, and how its main menu shows on the text page."""

import os
import re

from freedos_harness import screen_rows, screen_shows

MENU_TITLE = "P A N O C L I P"
LOADED_MARKER = "L"
# Loaded with /I: resident without a pop-up until the hotkey asks for one.
LOAD_LINES = ("PANOCLIP /I", f"SETMARK {LOADED_MARKER}")
HOTKEY = "f10"
# The guest's clock ticks (18.2 a second) a pop-up is given to appear when it must not.
WATCH_TICKS = 36
# Where recorded_exit_code_lines writes.
EXIT_CODES_FILE = "CODES.TXT"
# PANOCLIP's window for the kernel's request on a machine whose one floppy drive is
# A: and B:, and the kernel's own words, which must not reach the screen in a session.
DISKETTE_REQUEST = re.compile(r"Insert diskette for drive ([A-Z]): and press any key")
KERNEL_DISKETTE_REQUEST = "Insert diskette in drive"


def panoclip_files():
    return {"PANOCLIP.COM": os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "PANOCLIP.COM")}


def menu_shown(screen):
    return screen_shows(screen, MENU_TITLE)


def assert_no_menu(screen):
    if menu_shown(screen):
        raise AssertionError("the main menu came up:\n" + "\n".join(screen_rows(screen)))


def leave_menu(machine):
    """Esc, and the text page once the menu has gone: the first page without it that
    equals the page read before, since the screen under the menu is put back row by
    row and a read may come while that runs."""
    machine.key("esc")
    last = [None]

    def settled_without_menu():
        screen = machine.screen()
        settled = screen == last[0] and not menu_shown(screen)
        last[0] = screen
        return screen if settled else None
    return machine.wait_until(settled_without_menu, "text page without the menu")


def exit_code_lines(command, highest_code, record):
    """Batch lines that run command and then the line record, in which %E% stands for
    its exit code (0 to highest_code)."""
    return [command, "SET E=0",
            *(f"IF ERRORLEVEL {code} SET E={code}" for code in range(1, highest_code + 1)),
            record]


def exit_code_marker_lines(command, highest_code):
    """Batch lines that run command and then make the digit of its exit code (0 to
    highest_code, at most 9) the marker."""
    return exit_code_lines(command, highest_code, "SETMARK %E%")


def recorded_exit_code_lines(command, highest_code, name):
    """Batch lines that run command and then add "name code" as a line to
    EXIT_CODES_FILE (code 0 to highest_code)."""
    return exit_code_lines(command, highest_code, f"ECHO {name} %E%>>{EXIT_CODES_FILE}")


def recorded_exit_codes(listing):
    """EXIT_CODES_FILE's lines as a dictionary of names and codes (text)."""
    return dict(line.split() for line in listing.decode("ascii").splitlines())


def answer_diskette_requests(machine, asked, shows, what, dwell_ticks=0):
    """Answers each of PANOCLIP's requests for a diskette with a key, after the guest's
    clock has run dwell_ticks ticks in it, until shows(screen) holds; the letters
    asked for are appended to asked. The kernel's own request fails it."""
    def next_state():
        screen = machine.screen()
        if screen_shows(screen, KERNEL_DISKETTE_REQUEST):
            raise AssertionError("the kernel wrote its own request:\n" + "\n".join(screen_rows(screen)))
        request = DISKETTE_REQUEST.search("\n".join(screen_rows(screen)))
        if request:
            return request.group(1)
        return "done" if shows(screen) else None
    while (state := machine.wait_until(next_state, what)) != "done":
        asked.append(state)
        machine.watch_ticks(dwell_ticks, lambda screen: None)
        machine.key("spc")
        machine.wait_until(lambda: not DISKETTE_REQUEST.search(machine.screen_text()), "the request gone")
