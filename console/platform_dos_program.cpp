// The DOS platform layer's functions for a program's start and end: output through
// DOS, DOS's version and memory, other copies of the program, termination. A program
// with a transient part calls them only from there, and they are linked into it:
// they cost its resident copy nothing.
#include "console/dos_calls.h"
#include "console/platform.h"

namespace pc {

void display_string(const char* dollar_terminated) {
    dos(0x0900, 0, 0, near(dollar_terminated));
}

void write_standard_output(const char* text, uint16_t count) {
    constexpr uint16_t standard_output = 1;
    write_file(standard_output, text, count);
}

FarPointer indos_address() { return dos_far_pointer_result(0x3400); }

uint8_t dos_major_version() { return uint8_t(dos(0x3000).ax); }

// The list of lists (function 52h) holds the first control block's segment just before it.
uint16_t first_memory_block() {
    const FarPointer list = dos_far_pointer_result(0x5200);
    return read_far_word({uint16_t(list.offset - 2), list.segment});
}

DosResult allocate_memory(uint16_t paragraphs) { return dos_result(0x4800, paragraphs); }
uint16_t get_allocation_strategy() { return dos(0x5800).ax; }
void set_allocation_strategy(uint16_t strategy) { dos(0x5801, strategy); }

bool get_upper_memory_link() {
    const Returned r = dos(0x5802);
    return !r.carry && uint8_t(r.ax) == 1;
}

bool set_upper_memory_link(bool linked) { return !dos(0x5803, linked).carry; }

// From the linker script: the PSP to the end of the working storage, in paragraphs;
// the resident part's code and constants, which no one writes.
extern "C" char resident_block_paragraphs[];
extern "C" const char resident_code_start[];
extern "C" const char resident_code_end[];

uint16_t resident_paragraphs() { return near(resident_block_paragraphs); }

// A copy whose resident code and constants equal this copy's byte for byte was
// linked alike: its cells lie at this copy's offsets, in its own segment.
bool copy_is_same_build(uint16_t segment) {
    const uint16_t own = own_segment();
    for (uint16_t at = near(resident_code_start); at != near(resident_code_end); ++at) {
        if (read_far_byte({at, segment}) != read_far_byte({at, own})) return false;
    }
    return true;
}

void read_copy_cell(uint16_t segment, const void* own_cell, void* into, uint16_t bytes) {
    uint8_t* to = static_cast<uint8_t*>(into);
    for (uint16_t i = 0; i < bytes; ++i) to[i] = read_far_byte({uint16_t(near(own_cell) + i), segment});
}

void terminate(uint8_t code) {
    dos(uint16_t(0x4C00 | code));
    __builtin_unreachable();
}

void stay_resident() {
    dos(0x3100, 0, 0, resident_paragraphs());
    __builtin_unreachable();
}

}  // namespace pc
