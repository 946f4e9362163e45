// The hotkey dialog: the candidate follows each key pressed; Return takes it, Esc keeps the old hotkey.
#include "resident/hotkey_dialog.h"

#include "console/keys.h"
#include "console/platform.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "resident/hooks.h"
#include "resident/hotkey_name.h"

namespace {

constexpr uint8_t box_width = 34;
constexpr uint8_t box_height = 3;

const char dialog_texts[] =
    " Press new hotkey combination\0"
    " \0"
    "Return when done - Esc to quit\0";

// Ctrl, left Shift, right Shift, Alt, Caps Lock, Num Lock, and 74h: never a hotkey's key.
constexpr uint8_t ignored_codes[] = {0x1D, 0x2A, 0x36, 0x38, 0x3A, 0x45, 0x74};

bool is_ignored(uint8_t scan) {
    for (uint8_t code : ignored_codes) {
        if (code == scan) return true;
    }
    return false;
}

// The highest of the shift bits, Alt before Ctrl before left before right Shift.
uint8_t highest_shift_bit(uint8_t shift_bits) {
    for (uint8_t bit = 8; bit; bit >>= 1) {
        if (shift_bits & bit) return bit;
    }
    return 0;
}

// The previous keyboard handler has put the captured key into the BIOS buffer too.
void empty_key_buffer() {
    for (;;) {
        pc::dos_idle();
        if (!pc::key_available()) return;
        pc::read_key();
    }
}

// Waits until the keyboard hook has stored the next key that may be a hotkey.
uint16_t capture_key() {
    for (;;) {
        capture_word = capture_armed;
        while (capture_word == capture_armed) pc::await_interrupt();
        empty_key_buffer();
        const uint16_t code = capture_word;
        if (!is_ignored(uint8_t(code))) return code;
    }
}

MenuEnding end_dialog() {
    form_hotkey_name(hotkey_name, settings.shown_hotkey);
    return MenuEnding::draw_menu;
}

}  // namespace

MenuEnding hotkey_dialog() {
    settings.shown_hotkey = settings.active_hotkey;
    draw_dialog(offset_moved(settings.menu_position, 3, 8), box_width, box_height, "", dialog_texts);
    for (;;) {
        form_hotkey_name(hotkey_name, settings.shown_hotkey);
        draw_text(offset_moved(settings.menu_position, 5, 20), scheme(4), hotkey_name, hotkey_name_length);
        const uint16_t code = capture_key();
        const uint8_t scan = uint8_t(code);
        if (scan == scan_escape) {
            settings.shown_hotkey = settings.active_hotkey;
            return end_dialog();
        }
        if (scan == scan_return) {
            settings.active_hotkey = settings.shown_hotkey;
            return end_dialog();
        }
        settings.shown_hotkey = {scan, highest_shift_bit(uint8_t(code >> 8))};
    }
}
