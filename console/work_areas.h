// The working storage of the pop-up: session stack, stream area and work buffer.
// In the resident copy it lies where the installer ran, the work buffer last.
#pragma once
#include <stdint.h>

#include "console/session_stack_size.h"

inline constexpr uint16_t session_stack_size = SESSION_STACK_BYTES;
// The longest stream that 4,000 plane bytes can give.
inline constexpr uint16_t stream_area_size = 4252;
// Largest user: the ANSI form, which may run 17 + 1 bytes past its 4,000-byte limit.
inline constexpr uint16_t work_buffer_size = 4018;
// The stream area begins this far before the work buffer and runs on into it. The
// stream is needed only while one writer compresses and writes it, and the planes
// it is made from lie at the work buffer's start: a record is never more than 2
// bytes longer than the plane bytes it has read, and 4,000 plane bytes give at
// most 126 records, so the stream never reaches a plane byte not yet read.
inline constexpr uint16_t stream_lead_bytes = stream_area_size - 4000;

struct WorkingStorage {
    uint8_t session_stack[session_stack_size];
    uint8_t stream_and_work_areas[stream_lead_bytes + work_buffer_size];
};
static_assert(stream_lead_bytes + work_buffer_size >= stream_area_size, "the stream area fits");

// Defined by the platform layer: in DOS it is placed after the resident image.
extern WorkingStorage working_storage;

inline uint8_t* work_buffer() { return working_storage.stream_and_work_areas + stream_lead_bytes; }
inline uint8_t* stream_area() { return working_storage.stream_and_work_areas; }
