// The ANSI form of the snap block: escape sequences that redraw it with its colours and place.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

// A form that reaches this length is too complex to keep.
inline constexpr uint16_t ansi_limit = 4000;

// Builds the ANSI form in the work buffer and sets the ANSI size (its length,
// or ansi_too_complex). Returns true when the block was too complex.
bool encode_ansi();

// Main-menu command 4: saves the snap block as an ANSI file. A block too complex
// for it, as the screen stands when the save encodes it, is refused before any
// file is created, truncated or appended to.
MenuEnding write_ansi_file();
