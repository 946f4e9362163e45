// The packed help pages: one stream of canonical Huffman codes, written by the help
// packer at build time from the texts of help_pages.cpp, page A first. A code stands
// for a byte of the texts or, from help_first_pair up, for a pair of codes.
#pragma once
#include <stdint.h>

// The texts' bytes lie below it.
inline constexpr uint8_t help_first_pair = 0xCE;
// A pair holds pairs at most this deep: the unpacker keeps as many second halves waiting.
inline constexpr uint8_t help_pair_depth = 8;

// The number of codes of each length, from one bit up; the lengths run to the last entry.
extern const uint8_t help_code_counts[];
// The byte or pair code each code stands for, ordered by code length, then by value.
extern const uint8_t help_code_bytes[];
// The codes of every page's bytes, most significant bit first.
extern const uint8_t help_stream[];
// Each pair code's two codes, help_first_pair's first.
extern const uint8_t help_pairs[];
