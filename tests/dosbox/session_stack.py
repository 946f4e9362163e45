"""Where PANOCLIP.COM's session stack lies in the resident copy, and its parts, for
the tests that paint it before a session and read it after."""
import os
import re

import dosbox_harness as dosbox

LAYOUT_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "console",
                             "session_stack_size.h")
PARTS = ("SESSION_FRAME", "DISKETTE_WINDOW", "INTERRUPT_ROOM")


def session_stack_part(name):
    """A part's bytes, from the header that sets the stack's layout."""
    with open(LAYOUT_HEADER) as f:
        return int(re.search(rf"^#define {name}_BYTES (\d+)$", f.read(), re.M).group(1))


def session_stack_size():
    return sum(session_stack_part(part) for part in PARTS)


def session_stack_offset():
    """The stack's offset in the resident copy, from the link's map."""
    with open(os.path.join(os.environ[dosbox.BUILD_DIR_VARIABLE], "PANOCLIP.map")) as f:
        return int(re.search(r"^\s+0x([0-9a-f]+)\s+working_storage$", f.read(), re.M).group(1), 16)
