// Expansion of a compressed stream back into its planes, checked at every record
// (the native tools read streams from files they cannot trust).
#pragma once
#include <stddef.h>
#include <stdint.h>

// Expands `stream` into exactly `plane_bytes` bytes at `planes`. False when the
// stream is cut inside a record or would decode to more or fewer bytes.
bool expand_stream(const uint8_t* stream, size_t stream_length, uint8_t* planes, size_t plane_bytes);
