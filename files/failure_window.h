// The window that tells of a save that cannot be made, and others of its kind.
#pragma once

// Shows `message` (a window text, with a blank at each end) in a double-line box
// on the menu's corner, with " press any key" below, beeps and waits for a key
// read straight from the BIOS: a hotkey pressed now acts at the next key wait.
void show_failure_window(const char* message);

extern const char could_not_save[];
