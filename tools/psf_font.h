// PC screen fonts (PSF1) of 8 x 16 glyphs, the CP437 font of the console-data package.
#pragma once
#include <stdint.h>

#include <array>
#include <string>

inline constexpr unsigned glyph_rows = 16;
inline constexpr unsigned glyph_count = 256;

// Where Debian's console-data package installs the CP437 8 x 16 font.
inline constexpr char default_font_path[] = "/usr/share/consolefonts/default8x16.psf.gz";

// Each glyph's rows from the top, the leftmost pixel in the high bit.
using Font = std::array<std::array<uint8_t, glyph_rows>, glyph_count>;

// Reads the first 256 glyphs of a PSF1 font of 16-pixel rows, gzipped or not. A file
// that cannot be read is a usage error, one that is not such a font an input error.
Font read_psf_font(const std::string& path);
