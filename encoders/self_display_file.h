// The self-display program file: the display program, filled in for the block, then the stream.
#pragma once
#include <stdint.h>

#include "display_program_image.h"
#include "files/command_ending.h"

inline constexpr uint16_t display_program_bytes = sizeof(display_program_image);
// Where the stream lies once DOS has loaded the file at offset 100h.
inline constexpr uint16_t loaded_stream_start = 0x100 + display_program_bytes;

// The display program (display_program_bytes) with the seven values of the current
// block, display location and stream length filled in, in place of the last ones.
const uint8_t* fill_in_display_program(uint16_t stream_length);

// Main-menu command 2: saves the snap block as a self-display program.
MenuEnding write_self_display_file();
