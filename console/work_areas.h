// The working storage of the pop-up: session stack, stream area and work buffer.
// In the resident copy it lies where the installer ran, the work buffer last.
#pragma once
#include <stdint.h>

inline constexpr uint16_t session_stack_size = 256;
// The longest stream that 4,000 plane bytes can give.
inline constexpr uint16_t stream_area_size = 4252;
// Largest user: the ANSI form, which may run 17 + 1 bytes past its 4,000-byte limit.
inline constexpr uint16_t work_buffer_size = 4018;

struct WorkingStorage {
    uint8_t session_stack[session_stack_size];
    uint8_t stream_area[stream_area_size];
    uint8_t work_buffer[work_buffer_size];
};

// Defined by the platform layer: in DOS it is placed after the resident image.
extern WorkingStorage working_storage;

inline uint8_t* work_buffer() { return working_storage.work_buffer; }
inline uint8_t* stream_area() { return working_storage.stream_area; }
