// Pages as UTF-8 text for a terminal: plain, or each cell in its colours.
#pragma once
#include <string>

#include "tools/core/cell_page.h"
#include "tools/core/code_page_text.h"
#include "tools/core/screen_raster.h"

enum class TextColours { none, sgr };

struct TextOptions {
    TextColours colours;
    AttributeBit7 bit7;
    const CodePageText& glyphs;
};

// Every row of the page in the code page's glyphs, each ended by a newline. With SGR
// colours each run of cells in one attribute starts with its exact VGA colours in
// 24-bit form (38;2;r;g;b and 48;2;r;g;b) and, where bit 7 blinks, blink (5) for it;
// each row ends with a reset before its newline, so the text ends reset too.
std::string page_as_text(const CellPage& page, const TextOptions& options);
