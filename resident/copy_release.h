// The seven checks before a copy of the program leaves memory, and its release.
// Inline: the menu's U compiles them into the resident part and the command line's
// /U into the installer, so that /U costs the resident copy no byte.
#pragma once
#include <stdint.h>

#include "console/platform.h"
#include "console/program_segment.h"
#include "resident/hooks.h"
#include "resident/resident_image.h"

// Clears the first bytes of the image at `segment`, so that no later load takes
// that memory for a resident copy.
[[gnu::always_inline]] inline void clear_resident_mark(uint16_t segment) {
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(image_start + i), segment}, 0);
}

// Every hooked vector still leads into the copy at `segment`, and interrupt 21h to
// DOS (the copy found it at `copy_dos_segment`): no program loaded later would be
// left calling into released memory. By reference, so that the menu's U compares
// with its cell in place, in the fewest bytes.
[[gnu::always_inline]] inline bool copy_is_free(uint16_t segment, const uint16_t& copy_dos_segment) {
    for (uint8_t number : hooked_interrupts) {
        if (pc::get_vector(number).segment != segment) return false;
    }
    return pc::get_vector(dos_interrupt).segment == copy_dos_segment;
}

// Gives back the vectors that the copy at `segment` replaced and releases its
// memory and its environment.
[[gnu::always_inline]] inline void release_copy(uint16_t segment, const pc::FarPointer* copy_previous_vectors) {
    for (uint8_t i = 0; i < hooked_interrupt_count; ++i) pc::set_vector(hooked_interrupts[i], copy_previous_vectors[i]);
    clear_resident_mark(segment);
    // Read from the PSP while it is still the copy's; 0 when the copy was loaded
    // without an environment.
    const uint16_t environment = pc::read_far_word({environment_segment_offset, segment});
    pc::free_memory(segment);
    if (environment != 0) pc::free_memory(environment);
}
