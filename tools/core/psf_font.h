// PC screen fonts (PSF1) of 8 x 16 glyphs, and the font built into the tool.
#pragma once
#include <stdint.h>

#include <array>
#include <string>

#include "tools/core/byte_source.h"

inline constexpr unsigned glyph_rows = 16;
inline constexpr unsigned glyph_width = 8;
inline constexpr unsigned glyph_count = 256;

// Each glyph's rows from the top, the leftmost pixel in the high bit.
using Font = std::array<std::array<uint8_t, glyph_rows>, glyph_count>;

// The CP437 8 x 16 font of Debian's console-data package, default8x16, built in so
// that drawing needs no font file (default_font.cpp, made by embed_font.py).
extern const Font default_font;

// Reads the first 256 glyphs of a PSF1 font of 16-pixel rows, its bytes as they stand
// (a gzipped font is unpacked by its source); one that is not such a font is an input
// error.
Font read_psf_font(ByteSource& source);
