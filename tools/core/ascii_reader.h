// Reading ASC files: plain text lines shown from the top-left of a blank page.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "tools/core/cell_page.h"

// The page that the `length` bytes of `text` give as a console shows their lines, with
// nothing scrolled away: each line from column 0 of the next row, in 07h, starting at
// the top-left; a line ends at LF, a CR before the LF dropped, and what lies past
// `columns` is cut. Every other byte is its glyph. The page is a screen of 25 rows at
// least, and down to its last row that holds a character.
TextPage interpret_ascii(const uint8_t* text, size_t length, unsigned columns);
