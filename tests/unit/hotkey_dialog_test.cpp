// The hotkey dialog: keys struck at the keyboard interrupt become the candidate;
// Return makes it the hotkey, Esc keeps the old one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/main_menu.h"
#include "resident_fixture.h"

namespace {

using fixture::key;
using fixture::key_escape;
using fixture::row_text;

// A key word holds the scan code in the high byte and the character in the low byte: 23h and 'h'
// (68h).
constexpr uint16_t key_h = 0x2368;
// Bits of the BIOS shift-state byte. The low four say which shift keys are held; 20h and 40h are
// lock states, which must not reach a hotkey's mask.
constexpr uint8_t right_shift = 1, left_shift = 2, ctrl = 4, alt = 8, caps_lock_on = 0x40, num_lock_on = 0x20;
constexpr uint8_t f10 = 0x44, escape = 0x01, enter = 0x1C;

// One keyboard interrupt: the shift state at that moment and the scan code. A code of 80h or more
// is a release or a prefix.
struct Stroke {
    uint8_t shift_flags;
    uint8_t code;
};

struct DialogCase {
    const char* what;
    std::vector<Stroke> strokes;  // the last is Return or Esc
    Hotkey hotkey_after;
    const char* name_after;
};

class HotkeyDialog : public fixture::ResidentTest {
protected:
    // Esc for the menu, typed once the dialog has emptied the key buffer for the last time.
    static void leave_menu_later() {
        // Queued as a step between keys because an Esc pressed up front would be lost when the
        // dialog empties the buffer.
        sim::between_keys([] { sim::press(key_escape); });
    }

    // Opens the dialog from the menu, strikes the keys, and leaves the menu.
    void run_dialog(const std::vector<Stroke>& strokes) {
        // The order matters: H opens the dialog, the strokes go to it, and the late Esc ends the
        // menu so that run_session returns.
        sim::press(key_h);
        // Releases and prefixes put nothing into the BIOS buffer.
        for (const Stroke& s : strokes) sim::strike(s.shift_flags, s.code, s.code < 0x80 ? uint16_t(s.code << 8) : 0);
        leave_menu_later();
        run_session();
    }
};

TEST_F(HotkeyDialog, TheLastCandidateBeforeReturnBecomesTheHotkey) {
    // Where two shift keys are held, the larger flag survives: Ctrl and Alt (0Ch) give 8, both
    // Shift keys (03h) give 2. Names fill ten characters. Scan code 46h has no name here and is
    // shown in decimal, 70. In the case of skipped keys, 48h is the only candidate, and its own
    // release C8h must not replace it.
    const DialogCase cases[] = {
        {"Return at once", {{0, enter}}, {f10, 0}, "    F10   "},
        {"Alt pressed, then F10 with Alt held", {{alt, 0x38}, {alt, f10}, {0, enter}}, {f10, alt}, " Alt+F10  "},
        {"Ctrl and Alt held: only Alt", {{ctrl | alt, f10}, {0, enter}}, {f10, alt}, " Alt+F10  "},
        {"both Shift keys: the left one", {{left_shift | right_shift, 0x1E}, {0, enter}}, {0x1E, left_shift}, "LShift+A  "},
        {"several keys: the last counts", {{0, 0x3B}, {ctrl, 0x1E}, {0, 0x3C}, {0, enter}}, {0x3C, 0}, "    F2    "},
        {"a candidate, then Esc", {{alt, 0x3B}, {0, escape}}, {f10, 0}, "    F10   "},
        {"Esc with a shift key held", {{alt, 0x3B}, {ctrl, escape}}, {f10, 0}, "    F10   "},
        {"Scroll Lock with right Shift", {{right_shift, 0x46}, {0, enter}}, {0x46, right_shift}, "RShift+70 "},
        {"lock keys on are no shift keys", {{caps_lock_on | num_lock_on, 0x43}, {0, enter}}, {0x43, 0}, "    F9    "},
        {"releases, prefixes and ignored keys are skipped",
         {{0, 0x1D}, {0, 0x2A}, {0, 0x36}, {0, 0x3A}, {0, 0x45}, {0, 0x74}, {0, 0xE0}, {0, 0x48}, {0, 0xC8}, {0, enter}},
         {0x48, 0},
         "    #8    "},
        {"the current hotkey is a candidate, not a dismissal", {{0, f10}, {ctrl, 0x1F}, {0, enter}}, {0x1F, ctrl}, " Ctrl+S   "},
        {"a code past the key-name table", {{0, 0x5B}, {0, enter}}, {0x5B, 0}, "    ---   "},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings back plain F10 as the hotkey; without it a case that ends with Esc would keep the
        // hotkey chosen by the case before.
        SetUp();
        run_dialog(c.strokes);
        EXPECT_EQ(settings.active_hotkey.scan_code, c.hotkey_after.scan_code) << c.what;
        EXPECT_EQ(settings.active_hotkey.shift_mask, c.hotkey_after.shift_mask) << c.what;
        // The hotkey is stored twice, and the two must not drift apart.
        EXPECT_EQ(settings.shown_hotkey.scan_code, c.hotkey_after.scan_code) << c.what;
        EXPECT_EQ(settings.shown_hotkey.shift_mask, c.hotkey_after.shift_mask) << c.what;
        EXPECT_STREQ(hotkey_name, c.name_after) << c.what;
        // Even the current hotkey, struck in the dialog, must leave no popup request behind, and
        // the capture must not stay armed.
        EXPECT_EQ(popup_request, 0) << c.what;
        EXPECT_EQ(capture_word == capture_armed, false) << c.what;
    }
}

TEST_F(HotkeyDialog, ShowsTheCandidateInItsBoxAndEmptiesTheKeyBuffer) {
    sim::press(key_h);
    sim::strike(alt, f10, 0x7100);
    // These checks run as a queued step while the dialog still waits, since the box is gone once
    // the session ends.
    sim::devices().keys.push_back({0, [] {
        const uint8_t row = row_of(settings.menu_position), column = column_of(settings.menu_position);
        EXPECT_EQ(row_text(uint8_t(row + 3), uint8_t(column + 8), 36), "\xDA" + std::string(34, '\xC4') + "\xBF");
        EXPECT_EQ(row_text(uint8_t(row + 4), uint8_t(column + 8), 36), "\xB3  Press new hotkey combination    \xB3");
        EXPECT_EQ(row_text(uint8_t(row + 5), uint8_t(column + 8), 36), "\xB3            Alt+F10               \xB3");
        EXPECT_EQ(row_text(uint8_t(row + 6), uint8_t(column + 8), 36), "\xB3 Return when done - Esc to quit   \xB3");
        // Column 21 is the A of Alt+F10: the box starts at 8, and the border and twelve spaces
        // come before the name.
        EXPECT_EQ(fixture::attribute_at(uint8_t(row + 5), uint8_t(column + 21)), settings.colour_scheme[3]);
        EXPECT_EQ(sim::devices().keys.size(), 1u) << "the captured key was read";
        // Alt is let go before Return. The mask kept must be the one from the F10 stroke, as the
        // last check shows.
        pc::write_far_byte(sim::shift_flags_address, 0);
        keyboard_intercept(enter);
    }, true});
    leave_menu_later();
    run_session();
    EXPECT_EQ(settings.active_hotkey.shift_mask, alt);
}

TEST_F(HotkeyDialog, TheNewHotkeyCallsTheProgramAndTheOldOneNoLonger) {
    run_dialog({{alt, f10}, {0, enter}});
    // The match is on the whole mask: Ctrl+Alt (0Ch) is not Alt (8). True means the key was not
    // taken as the hotkey; false comes with the popup request.
    pc::write_far_byte(sim::shift_flags_address, ctrl | alt);
    EXPECT_TRUE(keyboard_intercept(f10));
    pc::write_far_byte(sim::shift_flags_address, 0);
    EXPECT_TRUE(keyboard_intercept(f10));
    EXPECT_EQ(popup_request, 0);
    pc::write_far_byte(sim::shift_flags_address, alt);
    EXPECT_FALSE(keyboard_intercept(f10));
    EXPECT_EQ(popup_request, 1);
}

}  // namespace
