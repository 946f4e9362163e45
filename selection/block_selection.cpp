// Block selection: its key table with a handler per corner, and its own key loop,
// which leaves a hotkey press to the main menu's next key wait.
#include "selection/block_selection.h"

#include "console/cursor_and_beep.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/tenths_clock.h"
#include "encoders/block_geometry.h"
#include "encoders/size_preview.h"
#include "selection/block_inversion.h"
#include "selection/instructions_window.h"

constinit uint8_t current_corner = top_left_corner;

namespace {

constexpr uint8_t scan_w = 0x11;
constexpr uint8_t scan_space = 0x39;
constexpr uint8_t bottom_row = screen_rows - 1;
constexpr uint8_t right_column = screen_columns - 1;
// Tenths without a key before the instructions come back.
constexpr uint16_t pause_after_key = 10;

using LineInversion = void (*)(uint8_t);

// A step outward: the edge moves, then the line that entered the block is inverted.
void grow(uint8_t& edge, int8_t step, uint8_t limit, LineInversion invert_line) {
    if (edge == limit) return;
    edge = uint8_t(edge + step);
    invert_line(edge);
}

// A step inward: the line that leaves the block is inverted, then the edge moves.
void shrink(uint8_t& edge, int8_t step, uint8_t limit, LineInversion invert_line) {
    if (edge == limit) return;
    invert_line(edge);
    edge = uint8_t(edge + step);
}

// A jump: the highlight goes, the edge takes its new place, the new block is highlighted.
void jump(uint8_t& edge, uint8_t place) {
    invert_block();
    edge = place;
    invert_block();
}

constexpr SnapBlock& block = snap_block;

void top_up() { grow(block.top, -1, 0, invert_block_row); }
void top_down() { shrink(block.top, 1, block.bottom, invert_block_row); }
void left_left() { grow(block.left, -1, 0, invert_block_column); }
void left_right() { shrink(block.left, 1, block.right, invert_block_column); }
void bottom_up() { shrink(block.bottom, -1, block.top, invert_block_row); }
void bottom_down() { grow(block.bottom, 1, bottom_row, invert_block_row); }
void right_left() { shrink(block.right, -1, block.left, invert_block_column); }
void right_right() { grow(block.right, 1, right_column, invert_block_column); }
void left_home() { jump(block.left, 0); }
void right_home() { jump(block.right, block.left); }
void left_end() { jump(block.left, block.right); }
void right_end() { jump(block.right, right_column); }
void top_page_up() { jump(block.top, 0); }
void bottom_page_up() { jump(block.bottom, block.top); }
void top_page_down() { jump(block.top, block.bottom); }
void bottom_page_down() { jump(block.bottom, bottom_row); }
void to_bottom_right() { current_corner = bottom_right_corner; }
void to_top_left() { current_corner = top_left_corner; }

void whole_screen_block() {
    invert_block();
    block = whole_screen;
    invert_block();
}

void accept() { display_location = {block.top, block.left}; }

using KeyHandler = void (*)();

constexpr uint8_t selection_keys[] = {
    scan_up, scan_down, scan_left, scan_right, scan_return, scan_home, scan_end, scan_page_up, scan_page_down,
    scan_space, scan_w,
};
constexpr KeyHandler corner_handlers[2][sizeof selection_keys] = {
    {top_up, top_down, left_left, left_right, accept, left_home, left_end, top_page_up, top_page_down,
     to_bottom_right, whole_screen_block},
    {bottom_up, bottom_down, right_left, right_right, accept, right_home, right_end, bottom_page_up,
     bottom_page_down, to_top_left, whole_screen_block},
};

void run_key(uint8_t scan) {
    for (uint8_t i = 0; i < sizeof selection_keys; ++i) {
        if (selection_keys[i] == scan) return corner_handlers[current_corner - 1][i]();
    }
}

void put_cursor_on_corner() {
    const bool top_left = current_corner == top_left_corner;
    pc::set_cursor_position(pc::get_video_mode().page, top_left ? block.top : block.bottom,
                            top_left ? block.left : block.right);
}

// Waits for a key, showing the instructions once `pause` tenths have gone without one,
// and takes them away again before the key is read.
uint16_t key_after_pause(uint16_t since, uint16_t pause) {
    bool instructions_shown = false;
    for (;;) {
        pc::dos_idle();
        if (pc::key_available()) break;
        if (!instructions_shown && tenths_since(since) > pause) {
            show_instructions_window();
            instructions_shown = true;
        }
    }
    if (instructions_shown) restore_rectangle();
    return pc::read_key();
}

void selection_loop() {
    uint16_t pause = 0;
    uint16_t last_key = tenths_clock();
    block_cursor();
    invert_block();
    for (;;) {
        put_cursor_on_corner();
        const uint16_t keystroke = key_after_pause(last_key, pause);
        last_key = tenths_clock();
        pause = pause_after_key;
        run_key(scan_code(keystroke));
        if (scan_code(keystroke) == scan_return) return;
    }
}

}  // namespace

MenuEnding select_block() {
    restore_rectangle();
    selection_loop();
    invert_block();
    hide_cursor();
    preview_sizes();
    return MenuEnding::show_menu;
}
