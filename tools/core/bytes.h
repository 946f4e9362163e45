// The bytes that the tool reads and writes.
#pragma once
#include <stdint.h>

#include <vector>

using Bytes = std::vector<uint8_t>;

// DOS's end-of-file mark (Ctrl-Z): it ends an ANSI file's text, stands before a SAUCE
// record, and pads files that old transfers rounded up to whole records.
inline constexpr uint8_t dos_end_of_file = 0x1A;
