// The resident copy's image as other copies see it: the first bytes at 100h of its
// PSP mark it resident, and its settings block lies at a fixed offset.
#pragma once
#include <stdint.h>

inline constexpr uint16_t image_start = 0x100;
// The entry jump that the installer overwrites with FF FF FF.
inline constexpr uint8_t resident_mark_bytes = 3;
inline constexpr uint8_t resident_mark = 0xFF;
// The mark and the first 27 bytes of the identification text.
inline constexpr uint8_t resident_signature_bytes = 30;
inline constexpr uint8_t identification_bytes = 43;
inline constexpr uint16_t settings_block_offset = 0x12E;

// CR, the program's name and a notice, CR LF, 1Ah: what TYPE shows of the program file.
struct Identification {
    char text[identification_bytes];
};
extern const Identification identification;
