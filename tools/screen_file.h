// Screen files: 4,000 bytes, 25 rows of 80 cells of character and attribute.
#pragma once
#include <stdint.h>

#include <array>
#include <string>

#include "encoders/block_geometry.h"

using Screen = std::array<uint8_t, text_page_bytes>;

// Reads a screen file; a file of any other length is a usage error.
Screen read_screen_file(const std::string& path);

// Puts the screen on the simulated PC's text page, where the encoders read it.
void show_on_text_page(const Screen& screen);

// A screen of blanks in attribute 07h.
Screen blank_screen();
