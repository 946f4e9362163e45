// F9 as a test's camera: a hook on the BIOS keyboard service that writes the text
// page to SHOTnn.BIN at each F9 and never hands the key to the program.
#pragma once

#include <stdint.h>

extern "C" void install_snapshot_key(uint16_t video_segment);
extern "C" void remove_snapshot_key();
