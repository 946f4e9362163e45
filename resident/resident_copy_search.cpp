// The search for a resident copy along DOS's chain of memory blocks: a resident
// copy is a program's own block (its owner is the PSP that begins it) whose image
// begins with the resident mark and the identification. Freed blocks have no
// owner, and a copy that ended has had its mark cleared.
#include "resident/resident_copy_search.h"

#include "console/platform.h"
#include "console/memory_control_block.h"
#include "resident/resident_image.h"

namespace {

bool signature_matches(uint16_t segment) {
    const uint16_t own = pc::own_segment();
    for (uint8_t i = 0; i < resident_signature_bytes; ++i) {
        const uint16_t at = uint16_t(image_start + i);
        if (pc::read_far_byte({at, segment}) != pc::read_far_byte({at, own})) return false;
    }
    return true;
}

// Walks the chain as DOS keeps it; a block that is no control block ends the walk.
uint16_t search_chain() {
    const uint16_t own = pc::own_segment();
    uint16_t block = pc::first_memory_block();
    for (;;) {
        const uint8_t type = pc::read_far_byte({block_type_offset, block});
        if (type != block_follows && type != last_block) return 0;
        const uint16_t program = uint16_t(block + 1);
        if (pc::read_far_word({block_owner_offset, block}) == program && program != own && signature_matches(program)) {
            return program;
        }
        const uint16_t next = uint16_t(program + pc::read_far_word({block_size_offset, block}));
        if (type == last_block || next <= block) return 0;
        block = next;
    }
}

}  // namespace

uint16_t find_resident_copy() {
    // The upper memory blocks are linked into the chain for the walk, and the
    // link is left as it was.
    const bool was_linked = pc::get_upper_memory_link();
    const bool linked = pc::set_upper_memory_link(true);
    const uint16_t found = search_chain();
    if (linked) pc::set_upper_memory_link(was_linked);
    return found;
}
