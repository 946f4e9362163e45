// The fonts built into the tool: code page 437's (default_font), and one for each other
// code page that Debian's console-data has an 8 x 16 font of (font_cpNNN.cpp, made by
// embed_font.py).
#pragma once
#include <string>

#include "tools/core/psf_font.h"

extern const Font cp850_font, cp857_font, cp865_font, cp866_font;

// The built-in font of `code_page`, or nullptr when the tool has none.
const Font* built_in_font(unsigned code_page);

// The code pages that have one, as a list for messages ("437, 850, 857, 865 and 866").
std::string built_in_font_code_pages();
