// Installation in upper memory. The copy keeps nothing of the loading program's
// that DOS releases when that program ends: its environment and its file handles.
#include "resident/upper_memory_move.h"

#include "console/platform.h"
#include "console/program_segment.h"
#include "console/memory_control_block.h"

namespace {

constexpr uint8_t upper_memory_dos = 5;
constexpr uint16_t best_fit_upper_only = 0x41;
constexpr uint16_t paragraph_bytes = 16;
constexpr char block_name[block_name_bytes] = {'P', 'A', 'N', 'O', 'C', 'L', 'I', 'P'};
constexpr uint8_t closed_handle = 0xFF;

}  // namespace

uint16_t allocate_upper_block(uint16_t paragraphs) {
    if (pc::dos_major_version() < upper_memory_dos) return 0;
    const uint16_t strategy = pc::get_allocation_strategy();
    const bool was_linked = pc::get_upper_memory_link();
    if (!pc::set_upper_memory_link(true)) return 0;
    pc::set_allocation_strategy(best_fit_upper_only);
    const pc::DosResult block = pc::allocate_memory(paragraphs);
    pc::set_allocation_strategy(strategy);
    pc::set_upper_memory_link(was_linked);
    if (block.failed) return 0;
    // A DOS that gives conventional memory for upper memory's strategy: the
    // program stays where it was loaded.
    if (block.value < upper_memory_start) {
        pc::free_memory(block.value);
        return 0;
    }
    return block.value;
}

void move_resident_copy(uint16_t upper) {
    const uint16_t own = pc::own_segment();
    const uint16_t bytes = uint16_t(pc::resident_paragraphs() * paragraph_bytes);
    for (uint16_t i = 0; i < bytes; ++i) pc::write_far_byte({i, upper}, pc::read_far_byte({i, own}));
    pc::write_far_word({environment_segment_offset, upper}, 0);
    for (uint8_t i = 0; i < psp_handle_table_bytes; ++i) {
        pc::write_far_byte({uint16_t(psp_handle_table + i), upper}, closed_handle);
    }
    pc::write_far_word({psp_handle_count, upper}, psp_handle_table_bytes);
    pc::write_far_word({psp_handle_table_pointer, upper}, psp_handle_table);
    pc::write_far_word({uint16_t(psp_handle_table_pointer + 2), upper}, upper);
    const uint16_t block = uint16_t(upper - 1);
    pc::write_far_word({block_owner_offset, block}, upper);
    for (uint8_t i = 0; i < block_name_bytes; ++i) {
        pc::write_far_byte({uint16_t(block_name_offset + i), block}, uint8_t(block_name[i]));
    }
}
