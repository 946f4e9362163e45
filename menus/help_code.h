// The packed help pages: one stream of canonical Huffman codes, written by the help
// packer at build time from the texts of help_pages.cpp, page A first.
#pragma once
#include <stdint.h>

// The number of codes of each length, from one bit up; the lengths run to the last entry.
extern const uint8_t help_code_counts[];
// The byte each code stands for, ordered by code length, then by byte.
extern const uint8_t help_code_bytes[];
// The codes of every page's bytes, most significant bit first.
extern const uint8_t help_stream[];
