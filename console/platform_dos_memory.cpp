// The DOS platform layer's memory functions that only the installer uses: they
// are part of the transient part and cost the resident copy nothing.
#include "console/dos_calls.h"
#include "console/platform.h"

namespace pc {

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

// From the linker script: the PSP to the end of the working storage, in paragraphs.
extern "C" char resident_block_paragraphs[];

uint16_t resident_paragraphs() { return near(resident_block_paragraphs); }

}  // namespace pc
