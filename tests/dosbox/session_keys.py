"""Keys of a pop-up session for the DOSBox tests, and the native build's replay of them."""
import os
import subprocess

# xdotool key names and the BIOS keystrokes (scan code high, character low) they give.
KEYSTROKES = {
    "1": 0x0231, "2": 0x0332, "3": 0x0433, "4": 0x0534, "5": 0x0635, "F1": 0x3B00, "F2": 0x3C00,
    "b": 0x3062, "c": 0x2E63, "d": 0x2064, "e": 0x1265, "f": 0x2166, "h": 0x2368, "k": 0x256B, "l": 0x266C,
    "n": 0x316E, "o": 0x186F, "p": 0x1970, "q": 0x1071, "r": 0x1372, "w": 0x1177, "x": 0x2D78,
    "space": 0x3920, "Return": 0x1C0D, "Escape": 0x011B, "F9": 0x4300,
    "Up": 0x4800, "Down": 0x5000, "Left": 0x4B00, "Right": 0x4D00, "Home": 0x4700, "End": 0x4F00,
    "Prior": 0x4900, "Next": 0x5100,
}
REPLAY_SECONDS = 60


def keys_of(steps):
    """The keys of (name, keys) steps, each step followed by F9, and Esc at the end."""
    keys = []
    for _, step_keys in steps:
        keys += step_keys + ["F9"]
    return keys + ["Escape"]


def replay(folder, screen, keys):
    """Runs the stand-in session over the simulated PC with drive C: on folder, over the
    4000-byte screen, with the keys named; F9 writes SHOTnn.BIN there as MENUTEST does."""
    screen_file = os.path.join(folder, "..", "background.bin")
    with open(screen_file, "wb") as f:
        f.write(screen)
    program = os.path.join(os.environ["PANOCLIP_BUILD_DIR"], "tests", "dosbox", "session_replay")
    keystrokes = [f"{KEYSTROKES[k]:04X}" for k in keys]
    subprocess.run([program, folder, screen_file, *keystrokes], check=True, timeout=REPLAY_SECONDS)
