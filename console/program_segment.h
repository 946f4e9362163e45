// The places in a program's PSP that the system reads.
#pragma once
#include <stdint.h>

inline constexpr uint16_t environment_segment_offset = 0x2C;
// The file handle table: 20 handles in the PSP, its size and a far pointer to it.
inline constexpr uint16_t psp_handle_table = 0x18;
inline constexpr uint8_t psp_handle_table_bytes = 20;
inline constexpr uint16_t psp_handle_count = 0x32;
inline constexpr uint16_t psp_handle_table_pointer = 0x34;
// The command tail: its length byte, then its text, ended by CR.
inline constexpr uint16_t command_tail_length = 0x80;
inline constexpr uint16_t command_tail = 0x81;
