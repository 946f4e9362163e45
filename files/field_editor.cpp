// The field editor: one key at a time, the field redrawn after every key.
#include "files/field_editor.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/text_screen.h"
#include "files/forename.h"
#include "files/text_fields.h"

namespace {

constexpr char blank_field[] = "                                            ";
static_assert(sizeof blank_field - 1 == longest_directory, "blanks for the longest field");

// Redraws the field and places the cursor: `position` is the cursor's cell in the
// text. Kept out of line so that the drawing's temporaries are off the session
// stack while the editor waits, and while F2's search runs below it.
[[gnu::noinline]] void show_field(const char* buffer, uint16_t field_offset, uint8_t longest, uint8_t position) {
    draw_text(field_offset, scheme(4), blank_field, longest);
    draw_text(field_offset, scheme(4), buffer, longest);
    const uint16_t cell = uint16_t(field_offset + position * cell_step);
    pc::set_cursor_position(pc::get_video_mode().page, row_of(cell), column_of(cell));
}

}  // namespace

EditResult field_editor(char* buffer, uint16_t field_offset, uint8_t longest, const char* refused) {
    edit_cursor();
    bool edited = false;
    uint8_t length = text_length(buffer);
    for (;;) {
        // Until the first edit the cursor stays on the first cell: typing replaces the text.
        show_field(buffer, field_offset, longest, edited ? length : 0);
        const uint16_t keystroke = wait_for_key();
        const uint8_t scan = scan_code(keystroke);
        const char typed = char(character_code(keystroke));
        // Scan codes before characters: the keypad's 4 with Num Lock on still deletes.
        if (uint8_t(typed) == character_return) return EditResult::accepted;
        if (scan == scan_f2) {
            unused_name_search();
            return EditResult::searched;
        }
        if (scan == scan_left || scan == scan_backspace) {
            if (edited && length) buffer[--length] = 0;
            edited = true;
            continue;
        }
        if (scan == scan_escape) {
            hide_cursor();
            return EditResult::aborted;
        }
        if (uint8_t(typed) < first_typed_character) continue;
        if (is_refused(typed, refused)) {
            beep();
            continue;
        }
        if (!edited) length = 0;
        if (length < longest) {
            buffer[length++] = upper_case(typed);
            buffer[length] = 0;
            edited = true;
        }
    }
}
