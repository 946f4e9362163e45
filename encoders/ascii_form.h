// The ASCII form of the snap block: its characters, one CR LF-ended line per row.
#pragma once
#include <stdint.h>

// Builds the ASCII form in the work buffer, sets the ASCII size and returns it.
uint16_t encode_ascii();
