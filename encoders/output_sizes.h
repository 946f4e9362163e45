// The sizes in bytes that the snap block takes in each output form, as the main menu shows them.
#pragma once
#include <stdint.h>

// The ANSI size of a block whose ANSI form would reach its limit.
inline constexpr uint16_t ansi_too_complex = 0xFFFF;

struct OutputSizes {
    uint16_t compressed;    // data length of the compressed image
    uint16_t self_display;  // length of the self-display file
    uint16_t ascii;
    uint16_t ansi;          // or ansi_too_complex
};

extern OutputSizes output_sizes;
