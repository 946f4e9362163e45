// Reading ANSI files: their bytes shown as ANSI.SYS shows them on a blank colour page.
#pragma once
#include <stddef.h>

#include <string>

#include "tools/output_file.h"
#include "tools/screen_file.h"

// The longest ANSI file read; a longer one is refused rather than read whole.
inline constexpr size_t longest_ansi_file = size_t(1) << 20;

// The 80 x 25 colour page that ANSI.SYS leaves after being given `bytes` on a page of
// blanks in 07h with the cursor at the top-left. The text ends at the first 1Ah, and a
// SAUCE record at the end is not shown.
Screen interpret_ansi(const Bytes& bytes);

// Reads the ANS file at `path` and interprets it.
Screen read_ansi_file(const std::string& path);
