// The simulated PC of the native build: what the platform layer reads and writes
// instead of real hardware, open to tests and tools.
#pragma once
#include <stdint.h>

#include <cstddef>

namespace sim {

inline constexpr uint32_t memory_bytes = 0x100000;
inline constexpr uint16_t colour_video_segment = 0xB800;
inline constexpr uint16_t mono_video_segment = 0xB000;
// Where the simulated program is loaded; its PSP.
inline constexpr uint16_t program_segment = 0x1000;

struct SimulatedPc {
    uint8_t memory[memory_bytes];
    uint16_t video_segment;
};

SimulatedPc& machine();

// A fresh machine: memory cleared, colour text page 0 as the video base.
void reset();

constexpr uint32_t linear(uint16_t segment, uint16_t offset) {
    return (uint32_t(segment) << 4) + offset;
}

// The text page at the video base, 4,000 bytes.
uint8_t* text_page();

}  // namespace sim
