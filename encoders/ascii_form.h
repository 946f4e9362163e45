// The ASCII form of the snap block: its characters, one CR LF-ended line per row.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

// Builds the ASCII form in the work buffer, sets the ASCII size and returns it.
uint16_t encode_ascii();

// Main-menu command 3: saves the snap block's characters as a text file.
MenuEnding write_ascii_file();
