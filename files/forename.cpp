// The forename prompt and the unused-name search.
#include "files/forename.h"

#include "console/cursor_and_beep.h"
#include "console/platform.h"
#include "console/settings_block.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "files/failure_window.h"
#include "files/field_editor.h"
#include "files/output_path.h"
#include "files/text_fields.h"

namespace {

constexpr uint16_t normal_files = 0;

constexpr uint8_t prompt_rows_down = 4;  // from the menu's top-left corner
constexpr uint8_t prompt_columns_right = 13;
constexpr uint8_t prompt_width = 23;  // interior
constexpr uint8_t prompt_height = 3;
constexpr uint8_t field_column = 9;  // from the box's left edge
const char prompt_title[] = "\xC4\xC4 SELECT FORENAME ";
const char prompt_texts[] = " \0" SCHEME_4 "F2" SCHEME_3 " for an unused name\0"
                            " " SCHEME_4 "RETURN" SCHEME_3 " when done\0";

const char no_unused_name[] = " No unused name for this forename ";

// The search keeps at most this much of the forename, room for its "00".
constexpr uint8_t shaped_length = 6;
constexpr char last_digit = '9';
constexpr char past_last_digit = ':';

// The search's two names, in fixed cells rather than on the session stack: the
// forename before the search (or before the prompt), and a name the count must
// not come back to.
struct SearchNames {
    char before[forename_field_bytes];
    char cycle_mark[forename_field_bytes];
};
constinit SearchNames names = {};

// The name part ends at the first "." or blank, as the output path takes it.
bool ends_name(char c) { return c == '.' || uint8_t(c) <= ' '; }

// Cuts the forename at the end of its name part; false when nothing is left, which
// would make a file with no name.
bool cut_forename() {
    char* c = settings.forename;
    while (!ends_name(*c)) ++c;
    *c = 0;
    return settings.forename[0] != 0;
}

// Shapes the forename for counting: at most six characters of its name part, and
// "00" after a last character above "9".
void shape_forename() {
    char* const name = settings.forename;
    uint8_t length = 0;
    while (length < shaped_length && !ends_name(name[length])) ++length;
    name[length] = 0;
    if (length && uint8_t(name[length - 1]) > uint8_t(last_digit)) {
        name[length] = '0';
        name[length + 1] = '0';
        name[length + 2] = 0;
    }
}

bool all_digits(const char* name) {
    for (; *name; ++name) {
        if (*name < '0' || *name > last_digit) return false;
    }
    return true;
}

bool same_name(const char* a, const char* b) {
    for (; *a == *b; ++a, ++b) {
        if (!*a) return true;
    }
    return false;
}

// Counts the name up by one from its last character: a digit past "9" carries to
// the left, a character above "9" becomes "0" and stops the carry. A carry out of
// the first character is dropped.
void count_up(char* name) {
    for (uint8_t i = text_length(name); i--;) {
        unsigned next = uint8_t(name[i]) + 1u;  // unsigned, so that FFh counts as above "9"
        // A character that DOS refuses in names, or that would end the name, is skipped.
        while (next < unsigned(past_last_digit) && (is_refused(char(next), refused_in_file_names) || next == '.')) ++next;
        if (next < unsigned(past_last_digit)) {
            name[i] = char(next);
            return;
        }
        name[i] = '0';
        if (next > unsigned(past_last_digit)) return;
    }
}

// Draws the prompt's window; returns where its field begins. Out of line, so that
// the drawing's temporaries are off the session stack while the editor runs.
[[gnu::noinline]] uint16_t draw_prompt() {
    const uint16_t corner = offset_moved(settings.menu_position, prompt_rows_down, prompt_columns_right);
    draw_dialog(corner, prompt_width, prompt_height, prompt_title, prompt_texts);
    return offset_moved(corner, 1, field_column);
}

// A path too long for the path work area counts as no file found.
bool name_taken() {
    return build_output_path() && pc::find_first(settings.path_work_area, normal_files);
}

}  // namespace

bool forename_prompt() {
    copy_bytes(names.before, settings.forename, forename_field_bytes);
    const EditResult result = field_editor(settings.forename, draw_prompt(), longest_forename, refused_in_file_names);
    // A field left without a name part, searched from or accepted, keeps the old forename.
    if (!cut_forename()) copy_bytes(settings.forename, names.before, forename_field_bytes);
    if (result == EditResult::searched) return false;
    hide_cursor();
    return true;
}

void make_forename_usable() {
    char* kept = settings.forename;
    for (const char* c = settings.forename; *c; ++c) {
        if (uint8_t(*c) >= first_typed_character && !is_refused(*c, refused_in_file_names)) *kept++ = *c;
    }
    *kept = 0;
    if (!cut_forename()) copy_bytes(settings.forename, built_in_forename, sizeof built_in_forename);
}

MenuEnding forename_command() {
    forename_prompt();
    return MenuEnding::draw_menu;
}

MenuEnding unused_name_search() {
    hide_cursor();
    use_own_transfer_area();
    char* const name = settings.forename;
    // Nothing to count from: the search ends at once, and the forename before a
    // prompt that called it is still at hand.
    if (ends_name(*name)) return MenuEnding::draw_menu;
    copy_bytes(names.before, settings.forename, forename_field_bytes);
    shape_forename();
    copy_bytes(names.cycle_mark, settings.forename, forename_field_bytes);
    while (name_taken()) {
        count_up(name);
        if (same_name(name, names.cycle_mark)) {
            // Every name of the counted form is taken: counting on would never end.
            copy_bytes(settings.forename, names.before, forename_field_bytes);
            show_failure_window(no_unused_name);
            return MenuEnding::draw_menu;
        }
        // Before the count reaches a name of digits only, no name comes round again;
        // after it, the count cycles through the digit names and back to the first.
        if (!all_digits(names.cycle_mark) && all_digits(name)) {
            copy_bytes(names.cycle_mark, name, forename_field_bytes);
        }
    }
    return MenuEnding::draw_menu;
}
