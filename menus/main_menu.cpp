// The main menu's command loop, its command table and its own four commands.
#include "menus/main_menu.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/saved_rectangle.h"
#include "encoders/ansi_form.h"
#include "encoders/ascii_form.h"
#include "encoders/compressed_file.h"
#include "encoders/printer_output.h"
#include "encoders/self_display_file.h"
#include "encoders/size_preview.h"
#include "files/directory.h"
#include "files/forename.h"
#include "files/output_file.h"
#include "files/settings.h"
#include "menus/help_viewer.h"
#include "menus/main_menu_window.h"
#include "resident/hotkey_dialog.h"
#include "resident/uninstall.h"
#include "selection/block_selection.h"
#include "selection/locate.h"

void next_colour_scheme() {
    settings.scheme_index = uint16_t((settings.scheme_index + 1) % schemes);
    for (uint8_t i = 0; i < scheme_entries; ++i) settings.colour_scheme[i] = scheme_table[settings.scheme_index][i];
}

namespace {

using Command = MenuEnding (*)();

MenuEnding colour_command() {
    next_colour_scheme();
    return MenuEnding::draw_menu;
}

MenuEnding next_printer_port() {
    settings.printer_port_index = uint16_t((settings.printer_port_index + 1) % printer_ports);
    return MenuEnding::draw_menu;
}

// Moves the menu one step, unless that would take it off the screen.
MenuEnding move_menu(int8_t rows, int8_t columns) {
    restore_rectangle();
    int8_t row = int8_t(row_of(settings.menu_position) + rows);
    int8_t column = int8_t(column_of(settings.menu_position) + columns);
    if (row >= 0 && row <= highest_menu_row && column >= 0 && column <= highest_menu_column) {
        settings.menu_position = screen_offset(uint8_t(row), uint8_t(column));
    }
    return MenuEnding::show_menu;
}

MenuEnding move_up() { return move_menu(-1, 0); }
MenuEnding move_down() { return move_menu(1, 0); }
MenuEnding move_right() { return move_menu(0, 1); }
MenuEnding move_left() { return move_menu(0, -1); }

MenuEnding dismiss() {
    restore_rectangle();
    end_session();
}

// Searched in this order; each scan code once.
constexpr uint8_t command_keys[] = {
    scan_f1, scan_f2, 0x21, 0x20, 0x30, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
    0x19,    0x2E,    0x23, 0x16, 0x25, 0x26, scan_up, scan_down, scan_right, scan_left, scan_escape,
};
constexpr Command command_handlers[] = {
    help_viewer,
    unused_name_search,
    forename_command,
    directory_prompt,
    select_block,
    write_compressed_file,
    write_self_display_file,
    write_ascii_file,
    write_ansi_file,
    print_block,
    print_block,
    next_printer_port,
    colour_command,
    hotkey_dialog,
    uninstall,
    keep,
    locate,
    move_up,
    move_down,
    move_right,
    move_left,
    dismiss,
};
static_assert(sizeof command_keys == sizeof command_handlers / sizeof command_handlers[0]);

Command find_command(uint8_t scan) {
    for (uint8_t i = 0; i < sizeof command_keys; ++i) {
        if (command_keys[i] == scan) return command_handlers[i];
    }
    return nullptr;
}

// Draws the menu and runs one command per key; each command says whether the
// area under the menu must be saved afresh before the menu is drawn again.
[[noreturn]] void command_loop() {
    for (;;) {
        draw_main_menu_window();
        const uint16_t keystroke = wait_for_key();
        append_allowed = 0;
        const Command command = find_command(scan_code(keystroke));
        if (command && command() == MenuEnding::show_menu) save_menu_area();
    }
}

}  // namespace

void open_main_menu() {
    // The hotkey may have ended the last session inside the forename prompt, with the
    // field emptied: no file is to be named by what is left.
    make_forename_usable();
    hide_cursor();
    preview_sizes();
    save_menu_area();
    command_loop();
}
