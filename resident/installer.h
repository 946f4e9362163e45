// Installation: run once from the DOS prompt; ends by staying resident, or by
// terminating when a copy is resident already.
#pragma once
#include <stdint.h>

[[noreturn]] void install();

// The resident copy's shown hotkey, from its settings block at `segment`, becomes
// this copy's shown hotkey.
void take_resident_hotkey(uint16_t segment);
// Finds the program's path, makes its directory the output directory and reads the
// settings file beside it, as a load does.
void load_program_settings();
