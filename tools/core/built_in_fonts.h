// The fonts built into the tool: code page 437's (default_font), and one for each other
// code page that Debian's console-data has an 8 x 16 font of (font_cpNNN.cpp, made by
// embed_font.py).
#pragma once
#include <string>
#include <vector>

#include "tools/core/psf_font.h"

extern const Font cp850_font, cp857_font, cp865_font, cp866_font;

// The built-in font of `code_page`, or nullptr when the tool has none.
const Font* built_in_font(unsigned code_page);

// The built-in font of `code_page`; a code page without one is a usage error that names
// those with one and ends in `remedy`, what the front end offers instead.
const Font& needed_built_in_font(unsigned code_page, const std::string& remedy);

// The code pages that have one, in increasing order, and as a list for messages
// ("437, 850, 857, 865 and 866").
std::vector<unsigned> built_in_font_code_page_numbers();
std::string built_in_font_code_pages();
