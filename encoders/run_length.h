// The run-length compressor: planes to the compressed stream of records.
#pragma once
#include <stdint.h>

// A record: control word (bits 0-10 run length, bits 11-15 literal count),
// the fill byte, then the literals.
inline constexpr uint16_t longest_run = 2047;
inline constexpr uint8_t most_literals = 31;
inline constexpr uint16_t literal_count_unit = 2048;
inline constexpr uint8_t record_header_bytes = 3;

// Compresses `length` (at least 2) plane bytes into the stream area and returns
// the stream's length. Never fails: the stream area holds the longest stream.
uint16_t compress_planes(const uint8_t* planes, uint16_t length);

constexpr uint16_t longest_stream(uint16_t length) {
    return uint16_t(length + 2 * (1 + (length - 1 + most_literals) / (most_literals + 1)));
}
