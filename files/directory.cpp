// The directory prompt and the directory check.
#include "files/directory.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/settings_block.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "files/field_editor.h"
#include "files/forename.h"
#include "files/output_path.h"
#include "files/text_fields.h"

namespace {

// The editor never writes past the 45th byte, so this much restores any directory.
constexpr uint8_t directory_backup_bytes = 60;

constexpr uint8_t prompt_rows_down = 4;  // from the menu's top-left corner
constexpr uint8_t prompt_columns_right = 1;
constexpr uint8_t prompt_width = 48;  // interior
constexpr uint8_t prompt_height = 2;
const char prompt_title[] = "\xC4\xC4\xC4 Enter drive/directory for snapped files ";
const char prompt_texts[] = " \0"
                            "  " SCHEME_4 "Esc" SCHEME_3 " to quit           " SCHEME_4 "RETURN" SCHEME_3 " when done\0";
const char no_such_directory[] = "No such directory      -      press any key";

const char every_entry[] = "*.*";
// Hidden, system and directory entries as well as normal files: an empty
// subdirectory still holds "." and "..".
constexpr uint16_t any_entry = 0x16;

// Over the help line, on the box's second inner row from its third column; out of
// line like the window.
[[gnu::noinline]] void show_no_such_directory() {
    draw_text(offset_moved(settings.menu_position, prompt_rows_down + 2, prompt_columns_right + 2), scheme(3),
              no_such_directory);
    beep();
}

// Draws the prompt's window; returns where its field begins. Out of line, so that
// the drawing's temporaries are off the session stack while the editor runs.
[[gnu::noinline]] uint16_t draw_prompt() {
    return draw_dialog(offset_moved(settings.menu_position, prompt_rows_down, prompt_columns_right), prompt_width,
                       prompt_height, prompt_title, prompt_texts);
}

}  // namespace

MenuEnding directory_prompt() {
    copy_bytes(settings.directory_backup, settings.output_directory, directory_backup_bytes);
    for (;;) {
        const EditResult result = field_editor(settings.output_directory, draw_prompt(), longest_directory, refused_in_directories);
        // After F2 the typed directory stays in force without a check.
        if (result == EditResult::searched) break;
        if (result == EditResult::aborted) {
            copy_bytes(settings.output_directory, settings.directory_backup, directory_backup_bytes);
            break;
        }
        hide_cursor();
        if (directory_check()) break;
    }
    return MenuEnding::draw_menu;
}

bool directory_check() {
    use_own_transfer_area();
    char* const name = build_directory_prefix();
    // A pattern too long for the path work area counts as no entry found.
    if (name && append_to_path(name, every_entry) && pc::find_first(settings.path_work_area, any_entry)) return true;
    show_no_such_directory();
    wait_for_key();
    return false;
}
