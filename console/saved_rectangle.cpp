// The one saved rectangle: rows of cells packed one after another in the work buffer.
#include "console/saved_rectangle.h"

#include "console/platform.h"
#include "console/settings_block.h"
#include "console/text_screen.h"
#include "console/work_areas.h"

namespace {

// Copies one page rectangle into the work buffer and back; a new save replaces both the cells and
// this record of their place.
struct SavedRectangle {
    uint16_t corner;
    uint8_t rows;
    uint8_t cells_per_row;
};

// With zero rows, a restore before any save copies nothing.
constinit SavedRectangle saved = {0, 0, 0};

}  // namespace

void save_rectangle(uint16_t corner, uint8_t rows, uint8_t cells_per_row) {
    saved = {corner, rows, cells_per_row};
    const uint16_t row_bytes = uint16_t(cells_per_row * cell_step);
    for (uint8_t row = 0; row < rows; ++row) {
        pc::copy_from_page(uint16_t(corner + row * row_step), work_buffer() + row * row_bytes, row_bytes);
    }
}

void restore_rectangle() {
    const uint16_t row_bytes = uint16_t(saved.cells_per_row * cell_step);
    for (uint8_t row = 0; row < saved.rows; ++row) {
        // Anything else written to the work buffer since the save would land on the page here.
        pc::copy_to_page(uint16_t(saved.corner + row * row_step), work_buffer() + row * row_bytes, row_bytes);
    }
}

// The corner is recorded, so a later change of settings.menu_position doesn't move the restore.
void save_menu_area() { save_rectangle(settings.menu_position, menu_area_rows, menu_area_cells); }
// Needs 19 * 55 = 1045 cells of buffer, against the menu's 12 * 52 = 624.
void save_help_area() { save_rectangle(help_area_position, help_area_rows, help_area_cells); }
