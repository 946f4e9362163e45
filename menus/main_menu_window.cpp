// The main menu window: title logo, settings on the left, the output forms and their sizes on the right.
#include "menus/main_menu_window.h"

#include "console/text_codes.h"
#include "console/text_screen.h"
#include "encoders/ansi_form.h"
#include "encoders/output_sizes.h"
#include "files/settings.h"
#include "menus/main_menu.h"

// Always ten cells wide: drawn from column 10 it ends in column 19, short of the bar in column 21.
constinit char hotkey_name[hotkey_name_length + 1] = "    F10   ";

namespace {

constexpr uint8_t interior_width = 50;
constexpr uint8_t interior_height = 10;
constexpr uint8_t text_column = 2;
constexpr uint8_t value_column = 12;
// Fewer than the 44 characters the prompt takes: from column 12, 38 cells end in column 49, inside
// the frame, and a longer path is cut there.
constexpr uint8_t directory_cells = 38;
constexpr uint8_t hotkey_column = 10;
constexpr uint8_t port_column = 15;
constexpr uint8_t bar_column = 21;
constexpr uint8_t forms_column = 23;
constexpr uint8_t size_units_column = 49;
// The eleven letters fill columns 39 to 49, ending where the sizes end and covering the .ANS of
// that row.
constexpr uint8_t too_complex_column = 39;

// A title plate hanging from the top border, its ends joining the double line.
const char logo[] =
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\0"
    "             \xBA   P A N O C L I P   \xBA             \0"
    "             \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"
    "             \0";

// Rows 3 to 10, the settings and commands; each key letter in scheme entry 2.
const char settings_texts[] =
    SCHEME_2 "D" SCHEME_1 "irectory\0"
    SCHEME_2 "F" SCHEME_1 "ilename\0"
    SCHEME_2 "H" SCHEME_1 "otkeys\0"
    SCHEME_2 "P" SCHEME_1 "rinter port\0"
    SCHEME_2 "B" SCHEME_1 "lock    \xB3 " SCHEME_2 "L" SCHEME_1 "ocate\0"
    SCHEME_2 "C" SCHEME_1 "olours  \xB3 " SCHEME_2 "K" SCHEME_1 "eep\0"
    SCHEME_2 "U" SCHEME_1 "ninstall\xB3 " SCHEME_2 "F1" SCHEME_1 "-Help\0"
    SCHEME_2 "\x19 \x1A \x18 \x1B " SCHEME_1 "move menu\0";

// Rows 4 to 10, the output forms.
const char forms_texts[] =
    "SNAP  format      ext  size\0"
    " " SCHEME_2 "1" SCHEME_1 "  - Compressed .CMP\0"
    " " SCHEME_2 "2" SCHEME_1 "  - COM-file   .COM\0"
    " " SCHEME_2 "3" SCHEME_1 "  - ASCII file .ASC\0"
    " " SCHEME_2 "4" SCHEME_1 "  - ANSI file  .ANS\0"
    " " SCHEME_2 "5" SCHEME_1 "  - Send to the printer\0"
    " " SCHEME_2 "Esc" SCHEME_1 "- Dismiss\0";

const char too_complex[] = "too complex";

// Rows and columns count from the frame's corner, so 0 is the border itself. Nothing is checked
// here: the window stays on the screen because the menu position is kept within its highest row
// and column.
uint16_t at(uint8_t row, uint8_t column) { return offset_moved(settings.menu_position, row, column); }

void draw_size(uint8_t row, uint16_t size) { draw_number(at(row, size_units_column), size); }

}  // namespace

// Runs before every key the command loop waits for, so a command need only change the settings to
// have them shown. It saves nothing of the screen; the caller does that first.
void draw_main_menu_window() {
    const uint8_t plain = scheme(1), value = scheme(2);
    draw_frame(settings.menu_position, interior_width, interior_height, plain, FrameStyle::doubled);
    // Must follow the frame, as the logo's first row replaces part of the top border.
    draw_text_list(at(0, text_column), plain, logo);
    draw_text_list(at(3, text_column), plain, settings_texts);
    draw_text_list(at(4, forms_column), plain, forms_texts);
    // Starts at row 4 because the directory in row 3 runs across the bar's column.
    for (uint8_t row = 4; row <= 10; ++row) draw_text(at(row, bar_column), plain, "\xB3");

    draw_text(at(3, value_column), value, settings.output_directory, directory_cells);
    draw_text(at(4, value_column), value, settings.forename);
    draw_text(at(5, hotkey_column), value, hotkey_name);
    // The names have no NUL between them, so the length ends the text: index 2 starts at character
    // 8, COM1.
    draw_text(at(6, port_column), value, port_names + settings.printer_port_index * port_name_length, port_name_length);

    // draw_size passes no colour, so this is set before the first size.
    number_attribute = value;
    draw_size(5, output_sizes.compressed);
    draw_size(6, output_sizes.self_display);
    draw_size(7, output_sizes.ascii);
    // A size equal to the limit is still shown as a number.
    if (output_sizes.ansi > ansi_limit) {
        draw_text(at(8, too_complex_column), value, too_complex);
    } else {
        draw_size(8, output_sizes.ansi);
    }
}
