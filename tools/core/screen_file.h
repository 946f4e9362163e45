// Screen files: 4,000 bytes, 25 rows of 80 cells of character and attribute.
#pragma once
#include <stdint.h>

#include <array>
#include <string>

#include "encoders/block_geometry.h"
#include "tools/core/byte_source.h"

using Screen = std::array<uint8_t, text_page_bytes>;

// Reads a screen file; one of any other length is an input error.
Screen read_screen_file(ByteSource& source);

// Puts the screen on the simulated PC's text page, where the encoders read it.
void show_on_text_page(const Screen& screen);

// The attribute of a blank screen's cells: white on black.
inline constexpr uint8_t blank_attribute = 0x07;

// A screen of blanks in the blank attribute.
Screen blank_screen();
