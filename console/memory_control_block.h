// DOS's memory control blocks: the paragraph before each block of DOS's memory,
// one after another from the first (function 52h) to the last.
#pragma once
#include <stdint.h>

inline constexpr uint16_t block_type_offset = 0;
inline constexpr uint8_t block_follows = 'M';
inline constexpr uint8_t last_block = 'Z';
inline constexpr uint16_t block_owner_offset = 1;  // the PSP of the program it is for; 0 when free
inline constexpr uint16_t block_size_offset = 3;   // in paragraphs, the control block not counted
inline constexpr uint16_t block_name_offset = 8;   // DOS 4 on: the program's name, 8 bytes
inline constexpr uint8_t block_name_bytes = 8;

// Upper memory lies above conventional memory's 640 KB.
inline constexpr uint16_t upper_memory_start = 0xA000;
