// Reading ANSI files: their bytes shown as ANSI.SYS shows them on a blank colour page.
#pragma once
#include <stddef.h>

#include <string>

#include "tools/core/bytes.h"
#include "tools/core/screen_file.h"

// The 80 x 25 colour page that ANSI.SYS leaves after being given `bytes` on a page of
// blanks in 07h with the cursor at the top-left. The text ends at the first 1Ah, and a
// SAUCE record at the end is not shown.
Screen interpret_ansi(const Bytes& bytes);
