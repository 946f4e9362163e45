// Placing and drawing the LOCATE window and the three cells that point from it.
#include "selection/locate_window.h"

#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/text_codes.h"
#include "console/text_screen.h"

namespace {

constexpr uint8_t interior_width = 30;
constexpr uint8_t interior_height = 5;
constexpr uint8_t window_rows = interior_height + 2;
constexpr uint8_t text_column = 2;
constexpr uint8_t lowest_row_below = 15;     // anchors on rows up to here get the window below
constexpr uint8_t last_column_right = 40;    // and on columns up to here, right of them
constexpr uint8_t gap_right = 2;             // from the anchor to the window's left edge
constexpr uint8_t gap_left = 34;             // from the window's left edge to the anchor
// The save starts two columns left of the window and covers the pointer on either side.
constexpr uint8_t save_margin = 2;
constexpr uint8_t save_cells = 40;

constexpr uint8_t points_left = 0x11;
constexpr uint8_t points_right = 0x10;
constexpr uint8_t line = 0xC4;
constexpr uint8_t branch_down = 0xC2;  // where the pointer leaves the top border
constexpr uint8_t branch_up = 0xC1;    // where it leaves the bottom border

// The first text lies on the top border.
const char locate_texts[] =
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4" SCHEME_2 " LOCATE \0"
    "This is the top left corner \0"
    "of the block to be snapped.\0"
    "Place cursor where you wish \0"
    "the block to be redisplayed. \0"
    SCHEME_2 "Return" SCHEME_1 " - done   " SCHEME_2 "Esc" SCHEME_1 " - abort\0";

void put_pointer_cell(uint8_t row, uint8_t column, uint8_t character) {
    pc::write_cell(screen_offset(row, column), uint16_t(scheme(1) << 8 | character));
}

}  // namespace

void show_locate_window(uint8_t anchor_row, uint8_t anchor_column) {
    const bool below = anchor_row <= lowest_row_below;
    const bool right = anchor_column <= last_column_right;
    const uint8_t top = below ? anchor_row : uint8_t(anchor_row - (window_rows - 1));
    const uint8_t left = right ? uint8_t(anchor_column + gap_right) : uint8_t(anchor_column - gap_left);
    const uint8_t save_column = uint8_t(left - save_margin);
    const uint8_t cells = save_column + save_cells > screen_columns ? uint8_t(screen_columns - save_column) : save_cells;
    save_rectangle(screen_offset(top, save_column), window_rows, cells);

    const uint16_t corner = screen_offset(top, left);
    draw_frame(corner, interior_width, interior_height, scheme(1), FrameStyle::single);
    draw_text_list(offset_moved(corner, 0, text_column), scheme(1), locate_texts);

    const int8_t away = right ? 1 : -1;  // from the anchor towards the window
    const uint8_t first = right ? anchor_column : uint8_t(anchor_column - 1);
    put_pointer_cell(anchor_row, first, right ? points_left : points_right);
    put_pointer_cell(anchor_row, uint8_t(first + away), line);
    const uint16_t branch = screen_offset(anchor_row, uint8_t(first + 2 * away));
    pc::write_cell(branch, uint16_t((pc::read_cell(branch) & 0xFF00) | (below ? branch_down : branch_up)));
}
