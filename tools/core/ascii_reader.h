// Reading ASC files: plain text lines shown from the top-left of a blank screen.
#pragma once
#include "tools/core/bytes.h"
#include "tools/core/screen_file.h"

// The screen that `bytes` give as a console shows their lines: each line from column 0
// of the next row, in 07h, starting at the top-left; a line ends at LF, a CR before
// the LF dropped, and what lies past column 79 or row 24 is cut. Every other byte is
// its CP437 glyph.
Screen interpret_ascii(const Bytes& bytes);
