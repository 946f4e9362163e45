// Inverting the snap block's cells on the text page.
#include "selection/block_inversion.h"

#include "console/platform.h"
#include "console/text_page.h"
#include "encoders/block_geometry.h"

namespace {
// The colour bits of an attribute, in the high byte of a cell.
constexpr uint16_t colour_bits = 0x7700;
}  // namespace

void invert_cell(uint16_t offset) { pc::write_cell(offset, uint16_t(pc::read_cell(offset) ^ colour_bits)); }

void invert_cells(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    for (uint8_t row = top; row <= bottom; ++row) {
        for (uint8_t column = left; column <= right; ++column) invert_cell(screen_offset(row, column));
    }
}

void invert_block_row(uint8_t row) { invert_cells(row, snap_block.left, row, snap_block.right); }
void invert_block_column(uint8_t column) { invert_cells(snap_block.top, column, snap_block.bottom, column); }
void invert_block() { invert_cells(snap_block.top, snap_block.left, snap_block.bottom, snap_block.right); }
