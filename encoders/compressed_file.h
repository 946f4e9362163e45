// The compressed screen image: an 8-byte header and the compressed stream of the block.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

inline constexpr uint8_t compressed_signature[2] = {0xFF, 0xFD};
inline constexpr uint8_t compressed_header_bytes = 8;

// Geometry, capture and compression of the snap block; returns the stream's
// length, the stream being in the stream area.
uint16_t compress_snap_block();

// Fills the 8-byte header of an image whose stream is `stream_length` bytes:
// signature, data length, display location, block width and depth.
void build_compressed_header(uint8_t* header, uint16_t stream_length);

// Count-only mode for the size preview: sets the compressed and self-display sizes.
void count_compressed();

// Records the compressed and self-display sizes of a stream of this length.
void set_compressed_sizes(uint16_t stream_length);

// Main-menu command 1: saves the snap block as a compressed image, new or appended.
MenuEnding write_compressed_file();
