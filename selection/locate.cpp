// LOCATE's key loop: the arrows move the display location at once, Esc undoes them.
#include "selection/locate.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "encoders/block_geometry.h"
#include "selection/locate_window.h"

namespace {

// Moves display_location directly with each arrow key while the hardware cursor follows it.
// run_key looks a scan code up in two parallel tables, and the bool its handler returns decides
// whether the loop in locate() goes on. Esc works from a copy taken before the first key.
constexpr uint8_t bottom_row = screen_rows - 1;
constexpr uint8_t right_column = screen_columns - 1;

constinit DisplayLocation remembered_location = {0, 0};

// Each handler says whether LOCATE ends.
using KeyHandler = bool (*)();

bool up() {
    // At an edge the step is dropped, not wrapped, so the location stays on the screen.
    if (display_location.row > 0) --display_location.row;
    return false;
}
bool down() {
    if (display_location.row < bottom_row) ++display_location.row;
    return false;
}
bool left() {
    if (display_location.column > 0) --display_location.column;
    return false;
}
bool right() {
    if (display_location.column < right_column) ++display_location.column;
    return false;
}
bool done() { return true; }
bool put_back() {
    display_location = remembered_location;
    return true;
}

// Keys and handlers pair up by index, so a new key needs its handler at the same position; the
// assertion compares only the lengths.
constexpr uint8_t locate_keys[] = {scan_up, scan_down, scan_left, scan_right, scan_return, scan_escape};
constexpr KeyHandler locate_handlers[] = {up, down, left, right, done, put_back};
static_assert(sizeof locate_keys == sizeof locate_handlers / sizeof locate_handlers[0]);

bool run_key(uint8_t scan) {
    for (uint8_t i = 0; i < sizeof locate_keys; ++i) {
        if (locate_keys[i] == scan) return locate_handlers[i]();
    }
    // A key outside the table changes nothing and keeps the loop running.
    return false;
}

}  // namespace

MenuEnding locate() {
    restore_rectangle();
    remembered_location = display_location;
    block_cursor();
    show_locate_window(snap_block.top, snap_block.left);
    do {
        pc::set_cursor_position(pc::get_video_mode().page, display_location.row, display_location.column);
    } while (!run_key(scan_code(wait_for_key())));
    restore_rectangle();
    hide_cursor();
    return MenuEnding::show_menu;
}
