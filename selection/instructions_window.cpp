// The block-selection instructions, drawn at the menu position.
#include "selection/instructions_window.h"

#include "console/saved_rectangle.h"
#include "console/text_codes.h"
#include "console/text_screen.h"

namespace {

// Draws the block-selection help as a double-framed window and fills it from one list of
// zero-separated texts. The save has to come before the drawing, since restore_rectangle later
// puts back what the frame covers.
constexpr uint8_t interior_width = 43;
constexpr uint8_t interior_height = 3;
constexpr uint8_t text_column = 2;

// The first text lies on the top border.
const char instructions[] =
    "\xCD\xCD\xCD\xCD\xCD\xCD Select Block to be snapped \0"
    SCHEME_2 "\x18 \x19 \x1B \x1A Home End Pgup Pgdn " SCHEME_1 "to move corner\0"
    "      " SCHEME_2 "Space bar" SCHEME_1 " to change corner\0"
    SCHEME_2 "W" SCHEME_1 " for whole screen,    " SCHEME_2 "RETURN " SCHEME_1 "when done.\0";

}  // namespace

void show_instructions_window() {
    save_menu_area();
    draw_frame(settings.menu_position, interior_width, interior_height, scheme(1), FrameStyle::doubled);
    // Drawn after the frame because row offset 0 is the border itself: the first text overwrites
    // part of it, and its six leading CDh cells continue the double line up to the title.
    draw_text_list(offset_moved(settings.menu_position, 0, text_column), scheme(1), instructions);
}
