// The places in a program's PSP that the system reads.
#pragma once
#include <stdint.h>

inline constexpr uint16_t environment_segment_offset = 0x2C;
// The command tail: its length byte, then its text, ended by CR.
inline constexpr uint16_t command_tail_length = 0x80;
inline constexpr uint16_t command_tail = 0x81;
