// Settings defaults, the scheme and port tables, Keep and the load.
#include "files/settings.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "files/text_fields.h"

// The block sits at a fixed place in the DOS image, where a second copy of the
// program finds the resident copy's hotkey.
__attribute__((section(".settings_block"))) constinit SettingsBlock settings = {
    {0x00, 0x00},
    {0x50, 0x5F, 0x06, 0x0D},
    screen_offset(5, 10),
    0x00,
    {},
    {},
    BUILT_IN_FORENAME,
    {},
    {0x44, 0x00},  // F10
    {0x44, 0x00},
    0,
    0,
    0x90,
};

constinit const uint8_t scheme_table[schemes][scheme_entries] = {
    {0x50, 0x5F, 0x06, 0x0D},
    {0x07, 0x0E, 0x30, 0x3E},
    {0x70, 0x78, 0x17, 0x1E},
    {0x47, 0x4E, 0x70, 0x78},
};

constinit const char port_names[printer_ports * port_name_length] = {'L', 'P', 'T', '1', 'L', 'P', 'T', '2',
                                                                      'C', 'O', 'M', '1', 'C', 'O', 'M', '2'};

constinit char settings_file_path[settings_path_bytes] = "PANOCLIP.DEF";

namespace {

constexpr uint8_t keep_failure_rows_down = 4;  // from the menu's top-left corner
constexpr uint8_t keep_failure_columns_right = 7;
constexpr uint8_t keep_failure_width = 36;  // interior, when the path fits
// The window widens for a long path up to the menu area's right edge, where the
// path is cut: the saved menu area holds all that a window may cover.
constexpr uint8_t keep_failure_widest = menu_area_cells - keep_failure_columns_right - 2;
const char keep_failure_text[] = SCHEME_3 "Could not write to ";

// A Keep that could not write the whole block: the window names the file, which
// is not left behind half-written.
MenuEnding show_keep_failure() {
    const uint8_t text_cells = uint8_t(sizeof keep_failure_text - 2 + text_length(settings_file_path));
    uint8_t width = text_cells + 2 > keep_failure_width ? uint8_t(text_cells + 2) : keep_failure_width;
    if (width > keep_failure_widest) width = keep_failure_widest;
    const uint16_t text = draw_frame(offset_moved(settings.menu_position, keep_failure_rows_down, keep_failure_columns_right),
                                     width, 1, scheme(3), FrameStyle::single);
    const uint16_t path = draw_text(text, scheme(3), keep_failure_text);
    const uint8_t cells_left = uint8_t(width - 1 - (path - text) / cell_step);
    draw_text(path, scheme(4), settings_file_path, cells_left);
    beep();
    wait_for_key();
    return MenuEnding::draw_menu;
}


}  // namespace

MenuEnding keep() {
    const pc::DosResult created = pc::create_file(settings_file_path);
    if (created.failed) return show_keep_failure();
    const pc::DosResult written = pc::write_file(created.value, &settings, settings_block_bytes);
    pc::close_file(created.value);
    if (written.failed || written.value != settings_block_bytes) {
        pc::delete_file(settings_file_path);
        return show_keep_failure();
    }
    return MenuEnding::draw_menu;
}
