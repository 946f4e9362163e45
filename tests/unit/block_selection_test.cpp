// Block selection: the highlight after every key, the corners' limits and jumps, the
// instructions window and its pause, and what the main menu finds after Return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoders/output_sizes.h"
#include "selection/block_selection.h"
#include "session_fixture.h"
#include "window_fixture.h"

namespace {

using fixture::key;
using fixture::row_text;

// Drives the block selection through queued keystrokes and compares the highlight, the corners,
// the cursor and the screen it leaves. Keys and checks are queued in order first, with sim::press
// and sim::between_keys; they take effect when run_session runs, so a check sees the state left by
// the keys queued before it. B opens the selection from the main menu, Return goes back to the
// menu, and Escape there ends the session. The globals snap_block, current_corner and
// display_location carry the result out.
const uint16_t key_b = key(0x30, 'b'), key_x = key(0x2D, 'x'), key_w = key(0x11, 'w'), key_space = key(0x39, ' ');
const uint16_t key_up = key(0x48), key_down = key(0x50), key_left = key(0x4B), key_right = key(0x4D);
const uint16_t key_home = key(0x47), key_end = key(0x4F), key_page_up = key(0x49), key_page_down = key(0x51);

// A different attribute in every cell near it, so that any cell inverted or put back
// wrongly shows.
uint8_t own_attribute(uint8_t row, uint8_t column) { return uint8_t(row * 7 + column * 3); }

// The limits are inclusive, so {24, 0, 24, 79} is the whole bottom row and not an empty block.
bool inside(const SnapBlock& b, uint8_t row, uint8_t column) {
    return row >= b.top && row <= b.bottom && column >= b.left && column <= b.right;
}

// One key of the script with the block and the current corner expected once it is handled: 1 for
// the top left, 2 for the bottom right.
struct Step {
    const char* what;
    uint16_t keystroke;
    SnapBlock block;  // after the key
    uint8_t corner;   // after the key
};

// From the whole screen with the top-left corner current: every key of the table,
// each limit, and a block with its top-left corner at (3, 7) at the end.
const Step script[] = {
    {"Down drops the first row", key_down, {1, 0, 24, 79}, 1},
    {"PgDn leaves the bottom row alone", key_page_down, {24, 0, 24, 79}, 1},
    {"Down when top equals bottom", key_down, {24, 0, 24, 79}, 1},
    {"Up", key_up, {23, 0, 24, 79}, 1},
    {"Right", key_right, {23, 1, 24, 79}, 1},
    {"Left", key_left, {23, 0, 24, 79}, 1},
    {"Left at column 0", key_left, {23, 0, 24, 79}, 1},
    {"End makes one column", key_end, {23, 79, 24, 79}, 1},
    {"Right when left equals right", key_right, {23, 79, 24, 79}, 1},
    {"Home", key_home, {23, 0, 24, 79}, 1},
    {"PgUp", key_page_up, {0, 0, 24, 79}, 1},
    {"Up at row 0", key_up, {0, 0, 24, 79}, 1},
    {"PgDn", key_page_down, {24, 0, 24, 79}, 1},
    {"Space", key_space, {24, 0, 24, 79}, 2},
    {"corner 2 Up when bottom equals top", key_up, {24, 0, 24, 79}, 2},
    {"corner 2 Down at row 24", key_down, {24, 0, 24, 79}, 2},
    {"corner 2 Right at column 79", key_right, {24, 0, 24, 79}, 2},
    {"corner 2 Home makes one column", key_home, {24, 0, 24, 0}, 2},
    {"corner 2 Left when right equals left", key_left, {24, 0, 24, 0}, 2},
    {"corner 2 Right", key_right, {24, 0, 24, 1}, 2},
    {"corner 2 End", key_end, {24, 0, 24, 79}, 2},
    {"X changes nothing", key_x, {24, 0, 24, 79}, 2},
    {"W", key_w, {0, 0, 24, 79}, 2},
    {"corner 2 PgUp", key_page_up, {0, 0, 0, 79}, 2},
    {"corner 2 Down", key_down, {0, 0, 1, 79}, 2},
    {"corner 2 PgDn", key_page_down, {0, 0, 24, 79}, 2},
    {"corner 2 Up", key_up, {0, 0, 23, 79}, 2},
    {"corner 2 Left", key_left, {0, 0, 23, 78}, 2},
    {"Space back", key_space, {0, 0, 23, 78}, 1},
    {"Down", key_down, {1, 0, 23, 78}, 1},
    {"Down", key_down, {2, 0, 23, 78}, 1},
    {"Down", key_down, {3, 0, 23, 78}, 1},
    {"End", key_end, {3, 78, 23, 78}, 1},
    {"Left", key_left, {3, 77, 23, 78}, 1},
    {"Home", key_home, {3, 0, 23, 78}, 1},
    {"Right", key_right, {3, 1, 23, 78}, 1},
    {"Space twice", key_space, {3, 1, 23, 78}, 2},
    {"comes back", key_space, {3, 1, 23, 78}, 1},
};

// Starts with a screen on which a window or a wrong inversion stands out from the background, and
// holds a copy of it for the comparison after the session.
class BlockSelection : public fixture::SessionTest {
protected:
    std::vector<uint8_t> original;

    void SetUp() override {
        SessionTest::SetUp();
        for (uint8_t row = 0; row < 25; ++row) {
            for (uint8_t column = 0; column < 80; ++column) fixture::put_cell(row, column, '.', own_attribute(row, column));
        }
        original = screen();
        // The corner outlives a session, so one test's choice would otherwise carry over into the
        // next.
        current_corner = top_left_corner;
        // A frozen clock: the instructions window never comes up unless a test moves it.
        sim::devices().clock_step = 0;
    }

    // Cells whose attribute is not their own, and whether each is inverted.
    void expect_highlight_is(const SnapBlock& b, const std::string& when) {
        // Counts wrong cells across both checks; the short circuit raises it only for a wrong
        // cell, and reporting stops after three.
        int wrong = 0;
        for (uint8_t row = 0; row < 25; ++row) {
            for (uint8_t column = 0; column < 80; ++column) {
                const uint8_t own = own_attribute(row, column);
                // XOR with 77h flips the three colour bits of foreground and background and spares
                // the intensity and blink bits: cell (1, 0) has 07h and must show 70h. A second
                // XOR brings the attribute back.
                const uint8_t expected = inside(b, row, column) ? uint8_t(own ^ 0x77) : own;
                if (fixture::attribute_at(row, column) != expected && wrong++ < 3) {
                    ADD_FAILURE() << when << ": cell " << int(row) << "," << int(column);
                }
                if (fixture::character_at(row, column) != '.' && wrong++ < 3) {
                    ADD_FAILURE() << when << ": character changed at " << int(row) << "," << int(column);
                }
            }
        }
    }
};

TEST_F(BlockSelection, HighlightIsExactlyTheBlockAfterEveryKey) {
    sim::press(key_b);
    sim::between_keys([&] { expect_highlight_is(whole_screen, "at the start"); });
    std::vector<std::vector<uint8_t>> screens;
    for (const Step& step : script) {
        sim::press(step.keystroke);
        // step is copied because the check runs inside run_session, after this loop has ended.
        sim::between_keys([&, step] {
            expect_highlight_is(step.block, step.what);
            EXPECT_EQ(current_corner, step.corner) << step.what;
            const SnapBlock& b = snap_block;
            EXPECT_EQ((std::vector<int>{b.top, b.left, b.bottom, b.right}),
                      (std::vector<int>{step.block.top, step.block.left, step.block.bottom, step.block.right}))
                << step.what;
            const pc::Cursor& cursor = sim::devices().cursor[0];
            EXPECT_EQ(cursor.row, step.corner == 1 ? b.top : b.bottom) << step.what;
            EXPECT_EQ(cursor.column, step.corner == 1 ? b.left : b.right) << step.what;
            EXPECT_EQ(sim::devices().cursor_start_line, 0) << "block cursor";
            EXPECT_EQ(sim::devices().cursor_end_line, 8) << "block cursor";
        });
    }
    // A location unlike the one expected below, so the test shows that the selection sets it to
    // the block's top-left corner, (3, 1).
    display_location = {20, 20};
    sim::press(fixture::key_return);
    // The main menu is back: the highlight is gone from every cell outside it.
    sim::between_keys([&] {
        for (uint8_t row = 0; row < 25; ++row) {
            for (uint8_t column = 0; column < 80; ++column) {
                // The menu covers rows 5 to 16 and columns 10 to 61; its cells say nothing about
                // the highlight.
                if (row >= 5 && row < 17 && column >= 10 && column < 62) continue;
                ASSERT_EQ(fixture::attribute_at(row, column), own_attribute(row, column)) << int(row) << "," << int(column);
            }
        }
        EXPECT_EQ(fixture::character_at(5, 10), 0xC9) << "the main menu";
        EXPECT_EQ(sim::devices().cursor_start_line, 0x20) << "the cursor hidden";
    });
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
    EXPECT_EQ(display_location.row, 3);
    EXPECT_EQ(display_location.column, 1);
    EXPECT_EQ(current_corner, 1);
    // Rows 3 to 23 are 21 rows; columns 1 to 78 give 78 dots plus CR LF, in total 1680 bytes.
    EXPECT_EQ(output_sizes.ascii, 21 * (78 + 2)) << "the sizes of the new block";
}

// One-step moves change only the row or column that enters or leaves the block.
TEST_F(BlockSelection, OneStepMovesTouchOnlyTheirEdge) {
    // A block away from the screen's edges, so no move below is stopped by a limit.
    snap_block = {5, 10, 9, 20};
    struct Move {
        uint16_t keystroke;
        uint8_t corner;
        SnapBlock changed;  // the cells whose highlight the key changes
    };
    // The moves come in pairs, out and back, so both keys of a pair change the same strip and the
    // block is {5, 10, 9, 20} again. Up takes the top from 5 to 4, and row 4 enters in columns 10
    // to 20; Down takes it out.
    const Move moves[] = {
        {key_up, 1, {4, 10, 4, 20}},   {key_down, 1, {4, 10, 4, 20}},   {key_left, 1, {5, 9, 9, 9}},
        {key_right, 1, {5, 9, 9, 9}},  {key_down, 2, {10, 10, 10, 20}}, {key_up, 2, {10, 10, 10, 20}},
        {key_right, 2, {5, 21, 9, 21}}, {key_left, 2, {5, 21, 9, 21}},
    };
    sim::press(key_b);
    std::vector<uint8_t> before;
    sim::between_keys([&] { before = screen(); });
    uint8_t corner = top_left_corner;
    for (const Move& move : moves) {
        // Space is pressed only where the table goes from corner 1 to corner 2. It gets no check
        // of its own: a cell it changed would show in the comparison after the next move.
        if (move.corner != corner) sim::press(key_space);
        corner = move.corner;
        sim::press(move.keystroke);
        sim::between_keys([&, move] {
            const std::vector<uint8_t> now = screen();
            for (uint8_t row = 0; row < 25; ++row) {
                for (uint8_t column = 0; column < 80; ++column) {
                    const size_t at = screen_offset(row, column) + 1;
                    EXPECT_EQ(now[at] != before[at], inside(move.changed, row, column))
                        << "key " << std::hex << move.keystroke << " cell " << std::dec << int(row) << "," << int(column);
                }
            }
            // Moves the baseline on, so the next check does not see this key's effect again.
            before = now;
        });
    }
    sim::press(fixture::key_return);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
}

TEST_F(BlockSelection, NextSelectionStartsWithTheCornerLeftCurrent) {
    // With corner 2 current, Up moves the bottom from 24 to 23 and leaves the top alone; with
    // corner 1, Up at row 0 would change nothing.
    current_corner = bottom_right_corner;
    for (uint16_t k : {key_b, key_up, fixture::key_return, fixture::key_escape}) sim::press(k);
    run_session();
    EXPECT_EQ(snap_block.bottom, 23);
    EXPECT_EQ(snap_block.top, 0);
    EXPECT_EQ(current_corner, bottom_right_corner);
}

TEST_F(BlockSelection, WholeScreenKeepsTheCorner) {
    snap_block = {3, 4, 5, 6};
    current_corner = bottom_right_corner;
    for (uint16_t k : {key_b, key_w, fixture::key_return, fixture::key_escape}) sim::press(k);
    run_session();
    EXPECT_EQ(snap_block.left, 0);
    EXPECT_EQ(snap_block.right, 79);
    EXPECT_EQ(snap_block.bottom, 24);
    EXPECT_EQ(current_corner, bottom_right_corner);
    EXPECT_EQ(screen(), original);
}

TEST_F(BlockSelection, EscapeDoesNotLeaveTheSelection) {
    for (uint16_t k : {key_b, fixture::key_escape, key_down}) sim::press(k);
    // Down still moves the top after Escape, so the selection was still reading keys.
    sim::between_keys([&] { expect_highlight_is({1, 0, 24, 79}, "after Esc and Down"); });
    for (uint16_t k : {fixture::key_return, fixture::key_escape}) sim::press(k);
    run_session();
    EXPECT_EQ(snap_block.top, 1);
}

// The hotkey is left to the main menu's first key wait, which ends the session.
TEST_F(BlockSelection, HotkeyActsAfterReturn) {
    sim::press(key_b);
    sim::press_hotkey();
    // Still handled by the selection although the hotkey came first: the top moves to 1, and
    // Return then sets display_location from it.
    sim::press(key_down);
    sim::press(fixture::key_return);
    run_session();  // no Esc: the menu's key wait ends the session
    EXPECT_EQ(snap_block.top, 1);
    EXPECT_EQ(display_location.row, 1);
    EXPECT_EQ(screen(), original);
    EXPECT_EQ(popup_request, 0);
}

// The instructions window: at the first tick of the clock after entry, gone at the
// next key, back after more than a second without one, across the full hour too.
TEST_F(BlockSelection, InstructionsWindowAndItsPauseAcrossTheHour) {
    sim::devices().clock_step = 1;
    sim::devices().clock = 359900;  // 0:59:59.00
    // The window's corner replaces a dot here. The main menu draws the same character at this
    // cell, so the answer holds only for checks made during the selection.
    auto shown = [] { return fixture::character_at(5, 10) == 0xC9; };
    const std::vector<std::string> window = {
        "#======= Select Block to be snapped ========#",
        "H \x18 \x19 \x1B \x1A Home End Pgup Pgdn to move corner H",
        "H       Space bar to change corner          H",
        "H W for whole screen,    RETURN when done.  H",
        "#===========================================#",
    };
    // The names of the keys have entry 2; the frame and the other words have entry 1.
    const std::vector<std::string> entries = {
        "111111111111111111111111111111111111111111111",
        "112222222222222222222222222221111111111111111",
        "111111112222222221111111111111111111111111111",
        "112111111111111111111111122222221111111111111",
        "111111111111111111111111111111111111111111111",
    };
    // Clock readings in hundredths of a second; 0 means not seen yet, which no reading here can
    // be, as the clock starts at 359900.
    uint32_t entered = 0, key_time = 0, shown_at_entry = 0, shown_after_key = 0;
    sim::press(key_b);
    sim::between_keys([&] { entered = sim::devices().clock; });
    for (int poll = 0; poll < 30; ++poll) {
        sim::between_keys([&] {
            if (shown() && !shown_at_entry) {
                shown_at_entry = sim::devices().clock;
                EXPECT_EQ(fixture::cell_picture(5, 10, 5, 45), window);
                EXPECT_EQ(fixture::entry_picture(5, 10, 5, 45), entries);
            }
        });
    }
    // X has no effect on the block, so here it just removes the window and starts the pause again.
    sim::press(key_x);
    sim::between_keys([&] {
        key_time = sim::devices().clock;
        EXPECT_FALSE(shown()) << "the key takes the window away";
        expect_highlight_is(whole_screen, "under the window");
    });
    for (int poll = 0; poll < 200; ++poll) {
        sim::between_keys([&] {
            if (shown() && !shown_after_key) shown_after_key = sim::devices().clock;
        });
    }
    for (uint16_t k : {fixture::key_return, fixture::key_escape}) sim::press(k);
    run_session();
    ASSERT_NE(shown_at_entry, 0u) << "never shown after entry";
    EXPECT_LE(shown_at_entry - entered, 11u);
    ASSERT_NE(shown_after_key, 0u) << "never shown after the key";
    // A key after 359900 and a pause of at least 100 put the window past 360000, where minutes and
    // seconds return to zero. A pause measured without the hour would go wrong there.
    EXPECT_GT(key_time, 360000u - 100) << "the key came shortly before the hour";
    EXPECT_GE(shown_after_key - key_time, 100u);
    EXPECT_LE(shown_after_key - key_time, 112u);
    EXPECT_GT(shown_after_key, 360000u) << "shown after the clock wrapped";
    EXPECT_EQ(screen(), original);
}

}  // namespace
