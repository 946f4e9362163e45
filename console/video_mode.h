// The video modes the system draws in and where their text pages lie.
#pragma once
#include <stdint.h>

inline constexpr uint8_t monochrome_mode = 7;
inline constexpr uint16_t monochrome_base = 0xB000;
inline constexpr uint16_t colour_base = 0xB800;
inline constexpr uint16_t page_paragraphs = 0x100;
// The colour pages that every colour adapter has in the 80-column text modes.
inline constexpr uint8_t highest_colour_page = 3;

// The screen can be drawn on only in the 80-column text modes.
constexpr bool is_text_mode(uint8_t mode) { return mode == 2 || mode == 3 || mode == monochrome_mode; }

// The video base of `page`; mode 7 has one page only.
constexpr uint16_t text_page_segment(uint8_t mode, uint8_t page) {
    return mode == monochrome_mode ? monochrome_base : uint16_t(colour_base + page * page_paragraphs);
}
