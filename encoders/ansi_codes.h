// The ANSI console's codes as the ANSI file uses them: the escape byte, the attribute
// codes and the colour map, shared by the ANSI form's writer and the tool's reader.
#pragma once
#include <stdint.h>

inline constexpr uint8_t escape = 0x1B;

// The parts of a screen attribute that the codes set.
inline constexpr uint8_t blink_bit = 0x80;
inline constexpr uint8_t bold_bit = 0x08;
inline constexpr uint8_t foreground_bits = 0x07;
inline constexpr uint8_t background_bits = 0x70;
inline constexpr uint8_t background_shift = 4;

inline constexpr uint8_t code_reset = 0;
inline constexpr uint8_t code_bold = 1;
inline constexpr uint8_t code_blink = 5;
inline constexpr uint8_t code_foreground = 30;
inline constexpr uint8_t code_background = 40;
inline constexpr uint8_t colour_count = 8;

// Screen colour bits (blue, green, red) to the ANSI colour number (red, green, blue).
// Swapping the outer bits is its own inverse: the table maps both ways.
inline constexpr uint8_t ansi_colour[colour_count] = {0, 4, 2, 6, 1, 5, 3, 7};
