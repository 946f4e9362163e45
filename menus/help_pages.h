// The 14 help pages, A (the index of topics) to N: text lists of at most 16 texts
// of at most 49 cells.
#pragma once
#include <stdint.h>

inline constexpr uint8_t help_page_count = 14;
inline constexpr uint8_t help_page_rows = 16;
inline constexpr uint8_t help_page_cells = 49;
// The most bytes a page may take, attribute codes and 00h ends included.
inline constexpr uint16_t help_page_bytes = 640;

extern const char* const help_pages[help_page_count];
