// Code page 437 glyphs as Unicode, for showing screens as text.
#pragma once
#include <stdint.h>

#include <string>

// The UTF-8 form of the glyph that the PC shows for `code`; control codes show
// their glyphs (01h is a smiling face), 00h a blank.
std::string cp437_glyph(uint8_t code);
