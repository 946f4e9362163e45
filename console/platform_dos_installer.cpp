// The platform's services that only the installer uses, kept in the transient part:
// standard output, and other copies of the program in DOS's memory. A copy whose
// resident code and constants equal this copy's byte for byte was linked alike: its
// cells lie at this copy's offsets, in its own segment.
#include "console/platform.h"

// From the linker script: the resident part's code and constants, which no one writes.
extern "C" const uint8_t resident_code_start[];
extern "C" const uint8_t resident_code_end[];

namespace pc {
namespace {

constexpr uint16_t standard_output = 1;

uint16_t offset_of(const void* cell) { return uint16_t(uintptr_t(cell)); }

}  // namespace

void write_standard_output(const char* text, uint16_t count) { write_file(standard_output, text, count); }

bool copy_is_same_build(uint16_t segment) {
    const uint16_t own = own_segment();
    for (uint16_t at = offset_of(resident_code_start); at != offset_of(resident_code_end); ++at) {
        if (read_far_byte({at, segment}) != read_far_byte({at, own})) return false;
    }
    return true;
}

void read_copy_cell(uint16_t segment, const void* own_cell, void* into, uint16_t bytes) {
    uint8_t* to = static_cast<uint8_t*>(into);
    for (uint16_t i = 0; i < bytes; ++i) to[i] = read_far_byte({uint16_t(offset_of(own_cell) + i), segment});
}

}  // namespace pc
