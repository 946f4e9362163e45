// Screens as UTF-8 text for a terminal: plain, or each cell in its colours.
#pragma once
#include <string>

#include "tools/core/screen_file.h"

enum class TextColours { none, sgr };

// The screen's 25 rows in CP437 glyphs, each ended by a newline. With SGR colours each
// run of cells in one attribute starts with its exact VGA colours in 24-bit form
// (38;2;r;g;b and 48;2;r;g;b, the background from bits 4-6) and blink (5) for bit 7,
// and each row ends with a reset before its newline, so the text ends reset too.
std::string screen_as_text(const Screen& screen, TextColours colours);
