// The window in which a session asks for the diskette of a drive that shares the
// machine's one floppy drive with another drive letter.
#pragma once
#include <stdint.h>

extern "C" {
// Shows "Insert diskette for drive X:" (`drive` 0 = A:) on one row at the menu's
// corner, beeps, waits for a key read straight from the BIOS (Ctrl-Break is no key)
// and puts the cells under the row back. Called inside DOS, when DOS would otherwise
// write its own request onto the screen under the pop-up: it calls no DOS function.
void ask_for_diskette(uint8_t drive);
}
