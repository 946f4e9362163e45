// Reading ANSI files: their bytes shown as ANSI.SYS shows them on a blank colour page.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "tools/core/cell_page.h"

// The page that ANSI.SYS leaves after being given the `length` bytes of `text` on a
// blank screen of 25 rows of `columns` (blanks in 07h, the cursor at the top-left),
// where the rows that scroll off the screen's top are kept above it: the whole of the
// text, a screen at least, down to its last row written or blanked. The text ends at
// its first 1Ah.
TextPage interpret_ansi(const uint8_t* text, size_t length, unsigned columns);
