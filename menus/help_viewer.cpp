// The help viewer's window, its letters and its navigation table.
#include "menus/help_viewer.h"

#include "console/key_wait.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "console/work_areas.h"
#include "menus/help_pages.h"
#include "menus/help_reader.h"
#include "menus/main_menu.h"

namespace {

constexpr uint8_t interior_width = 51;
constexpr uint8_t interior_height = 17;
constexpr uint8_t scan_c = 0x2E;
constexpr uint8_t last_page = help_page_count - 1;
// These places are fixed on the screen and do not follow settings.menu_position, unlike those of
// the main menu's window.
constexpr uint16_t title_at = screen_offset(2, 14);
constexpr uint16_t page_title_at = screen_offset(2, 56);
// The middle one of the three blanks that end page_title: " page" fills columns 56 to 60, the
// blanks 61 to 63.
constexpr uint16_t page_letter_at = screen_offset(2, 62);
constexpr uint16_t bottom_text_at = screen_offset(20, 15);
constexpr uint16_t page_text_at = screen_offset(3, 15);

const char help_title[] = " PANOCLIP help ";
const char page_title[] = " page" SCHEME_2 "   ";
const char bottom_text[] =
    " press " SCHEME_2 "\x18 \x19 " SCHEME_1 "\xC4\xC4\xC4\xC4 " SCHEME_2 "A" SCHEME_1 " thru " SCHEME_2 "N" SCHEME_1
    " \xC4\xC4\xC4\xC4\xC4\xC4" SCHEME_2 " Esc" SCHEME_1 " to quit help ";

// In place of a page that the program file does not give.
const char pages_unreadable[] =
    " \0"
    "The help pages could not be read from the\0"
    "program file.\0";

// Stays within 0 to last_page. show_page makes the letter and the record number from it without a
// check of its own, so whatever sets it must keep the range.
constinit uint8_t current_page = 0;

// The page shown is read into the work buffer, after the help area saved there.
constexpr uint16_t help_area_bytes = help_area_rows * help_area_cells * cell_step;
// The whole record, check included, is read in behind the saved area, so both must fit or the read
// would run past the buffer.
static_assert(help_area_bytes + help_record_bytes <= work_buffer_size);
char* page_bytes() { return reinterpret_cast<char*>(work_buffer() + help_area_bytes); }

// The page's texts stay inside the window whatever its record holds: at most
// help_page_rows of them, and a text longer than a row, which no page of this build
// holds, goes on in the next row.
constexpr uint8_t page_text_cells = interior_width - 1;
static_assert(page_text_cells > help_page_cells, "a page's own texts end within their rows");
constexpr uint16_t page_text_end = page_text_at + help_page_rows * row_step;

void draw_page_texts(uint8_t attribute, const char* list) {
    for (uint16_t offset = page_text_at; offset != page_text_end && *list != text_end; offset += row_step) {
        draw_text(offset, attribute, list, page_text_cells);
        list = drawn_text.next;
    }
}

void show_page() {
    const uint8_t plain = scheme(1);
    draw_frame(help_area_position, interior_width, interior_height, plain, FrameStyle::single);
    draw_text(title_at, plain, help_title);
    draw_text(page_title_at, plain, page_title);
    pc::write_cell(page_letter_at, uint16_t(scheme(2) << 8 | ('A' + current_page)));
    draw_text(bottom_text_at, plain, bottom_text);
    draw_page_texts(plain, read_help_page(current_page, page_bytes()) ? page_bytes() : pages_unreadable);
}

// Each handler says whether the viewer stays open.
using KeyHandler = bool (*)();

// Page A stays page A: a step below 0 would wrap the unsigned byte to 255.
bool previous_page() {
    if (current_page > 0) --current_page;
    return true;
}
bool next_page() {
    if (current_page < last_page) ++current_page;
    return true;
}
bool first_page() {
    current_page = 0;
    return true;
}
bool final_page() {
    current_page = last_page;
    return true;
}
bool change_colours() {
    next_colour_scheme();
    return true;
}
bool leave() { return false; }

// Paired by position with navigation_handlers, so a key and its handler must be added or moved
// together; the assertion below compares only the counts.
constexpr uint8_t navigation_keys[] = {scan_up, scan_down, scan_page_up, scan_page_down, scan_escape, scan_home, scan_end, scan_c};
constexpr KeyHandler navigation_handlers[] = {previous_page, next_page,  previous_page, next_page,
                                              leave,         first_page, final_page,    change_colours};
static_assert(sizeof navigation_keys == sizeof navigation_handlers / sizeof navigation_handlers[0]);

// Letters come first, so c and C choose page C and only Alt+C and Ctrl+C reach the table.
// Returns false for Esc.
bool act_on_key(uint16_t keystroke) {
    uint8_t letter = character_code(keystroke);
    if (letter >= 'a' && letter <= 'z') letter = uint8_t(letter - ('a' - 'A'));
    // For example, "c" (63h) has become "C" (43h) and gives page 2. Letters after N go on to the
    // table by their scan code, like other keys.
    if (letter >= 'A' && letter <= 'A' + last_page) {
        current_page = uint8_t(letter - 'A');
    } else {
        uint8_t i = 0;
        while (i < sizeof navigation_keys && navigation_keys[i] != scan_code(keystroke)) ++i;
        if (i == sizeof navigation_keys) return true;  // ignored, nothing redrawn
        // Only leave gives false, which ends help_viewer's loop without another redraw.
        if (!navigation_handlers[i]()) return false;
    }
    show_page();
    return true;
}

}  // namespace

// The menu comes off the screen before the help area is saved, so that the closing restore does
// not bring it back. Returning show_menu has the command loop save the area under the menu again
// before it is drawn.
MenuEnding help_viewer() {
    restore_rectangle();
    save_help_area();
    current_page = 0;
    show_page();
    while (act_on_key(wait_for_key())) {
    }
    restore_rectangle();
    return MenuEnding::show_menu;
}
