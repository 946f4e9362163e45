// The platform layer over the simulated PC.
#include "console/platform.h"
#include "console/simulated_pc.h"
#include "console/work_areas.h"

WorkingStorage working_storage;

namespace sim {

static SimulatedPc the_machine;

SimulatedPc& machine() { return the_machine; }

void reset() {
    for (uint8_t& byte : the_machine.memory) byte = 0;
    the_machine.video_segment = colour_video_segment;
}

uint8_t* text_page() { return &the_machine.memory[linear(the_machine.video_segment, 0)]; }

// Offsets wrap within the segment, as on the real machine.
static uint8_t& at(pc::FarPointer p) { return the_machine.memory[linear(p.segment, p.offset) % memory_bytes]; }
static uint8_t& page_at(uint16_t offset) { return at({offset, the_machine.video_segment}); }

}  // namespace sim

namespace pc {

uint8_t read_far_byte(FarPointer at) { return sim::at(at); }
uint16_t read_far_word(FarPointer at) {
    return uint16_t(sim::at(at) | sim::at({uint16_t(at.offset + 1), at.segment}) << 8);
}
void write_far_byte(FarPointer at, uint8_t value) { sim::at(at) = value; }
void write_far_word(FarPointer at, uint16_t value) {
    sim::at(at) = uint8_t(value);
    sim::at({uint16_t(at.offset + 1), at.segment}) = uint8_t(value >> 8);
}

uint16_t own_segment() { return sim::program_segment; }

void set_video_base(uint16_t segment) { sim::machine().video_segment = segment; }
uint16_t video_base() { return sim::machine().video_segment; }
uint8_t read_page_byte(uint16_t offset) { return sim::page_at(offset); }
uint16_t read_cell(uint16_t offset) {
    return uint16_t(sim::page_at(offset) | sim::page_at(uint16_t(offset + 1)) << 8);
}
void write_cell(uint16_t offset, uint16_t cell) {
    sim::page_at(offset) = uint8_t(cell);
    sim::page_at(uint16_t(offset + 1)) = uint8_t(cell >> 8);
}
void copy_from_page(uint16_t offset, uint8_t* to, uint16_t bytes) {
    for (uint16_t i = 0; i < bytes; ++i) to[i] = sim::page_at(uint16_t(offset + i));
}
void copy_to_page(uint16_t offset, const uint8_t* from, uint16_t bytes) {
    for (uint16_t i = 0; i < bytes; ++i) sim::page_at(uint16_t(offset + i)) = from[i];
}

}  // namespace pc
