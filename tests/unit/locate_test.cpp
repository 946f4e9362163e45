// LOCATE: the window's four placements with their pointers and saved rectangles, the
// arrows with their limits, Return, Esc and the hotkey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/work_areas.h"
#include "session_fixture.h"
#include "window_fixture.h"

namespace {

using fixture::key;

const uint16_t key_l = key(0x26, 'l'), key_x = key(0x2D, 'x');
const uint16_t key_up = key(0x48), key_down = key(0x50), key_left = key(0x4B), key_right = key(0x4D);

// The seven rows of 32 cells as cell_picture gives them: plain '+', '-' and '|' stand for the
// frame, so one picture serves every placement once the pointer's branch has been replaced by '+'.
const std::vector<std::string> window_text = {
    "+---------- LOCATE ------------+",
    "| This is the top left corner  |",
    "| of the block to be snapped.  |",
    "| Place cursor where you wish  |",
    "| the block to be redisplayed. |",
    "| Return - done   Esc - abort  |",
    "+------------------------------+",
};
// One digit per cell of window_text, naming its scheme entry. Row 0 has entry 2 in columns 11 to
// 18, which is LOCATE with a space on each side; row 5 has it under Return (2 to 7) and Esc (18 to
// 20).
const std::vector<std::string> window_entries = {
    "11111111111222222221111111111111", "11111111111111111111111111111111", "11111111111111111111111111111111",
    "11111111111111111111111111111111", "11111111111111111111111111111111", "11222222111111111122211111111111",
    "11111111111111111111111111111111",
};

// Gives values from 80h to EFh; row 2, column 3 gives 13, so 8Dh. Neighbouring cells differ, so a
// rectangle saved or restored one cell or one row off does not compare equal.
uint8_t own_attribute(uint8_t row, uint8_t column) { return uint8_t(0x80 | (row * 5 + column) % 0x70); }

struct Placement {
    const char* name;
    uint8_t top, left;                // the anchor
    uint8_t window_row, window_column;
    std::string pointer;              // three cells from pointer_column on the anchor's row
    uint8_t pointer_column;
    // The saved rectangle starts two columns left of the window and is 40 cells wide, cut at the
    // screen's right edge: from column 43 only 37 cells remain.
    uint8_t save_column, save_cells;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.name; }

class Locate : public fixture::SessionTest {
protected:
    std::vector<uint8_t> original;

    // The base set-up runs first, then the pattern is drawn, and the copy is taken last so that it
    // holds the pattern the session must put back.
    void SetUp() override {
        SessionTest::SetUp();
        for (uint8_t row = 0; row < 25; ++row) {
            for (uint8_t column = 0; column < 80; ++column) fixture::put_cell(row, column, 'a' + column % 26, own_attribute(row, column));
        }
        original = screen();
    }
};

class LocatePlacement : public Locate, public testing::WithParamInterface<Placement> {};

TEST_P(LocatePlacement, WindowPointerAndSavedRectangle) {
    const Placement& p = GetParam();
    snap_block = {p.top, p.left, 24, 79};
    display_location = {p.top, p.left};
    sim::press(key_l);
    // The check is queued between L and the hotkey, so it runs inside run_session while LOCATE is
    // waiting and its window is still on the screen.
    sim::between_keys([&] {
        std::vector<std::string> text = fixture::cell_picture(p.window_row, p.window_column, 7, 32);
        // Row 0 when the window hangs below the anchor, row 6 when it stands above: for the anchor
        // at row 16 the window starts at row 10.
        const size_t branch_row = p.top - p.window_row;
        // The pointer's three cells overlap the frame by one. With the window on the right they
        // start two columns before it and end on column 0; with it on the left they start on
        // column 31, as 7 + 31 = 38.
        const size_t branch_column = p.pointer_column == p.window_column - 2 ? 0 : 31;
        // The frame's corner on the anchor's row branches into the pointer.
        EXPECT_EQ(uint8_t(text[branch_row][branch_column]), p.top == p.window_row ? 0xC2 : 0xC1);
        text[branch_row][branch_column] = '+';
        EXPECT_EQ(text, window_text);
        EXPECT_EQ(fixture::entry_picture(p.window_row, p.window_column, 7, 32), window_entries);
        EXPECT_EQ(fixture::row_text(p.top, p.pointer_column, 3), p.pointer);
        EXPECT_EQ(fixture::row_schemes(p.top, p.pointer_column, 3, settings.colour_scheme), "111");
        EXPECT_EQ(sim::devices().cursor[0].row, p.top);
        EXPECT_EQ(sim::devices().cursor[0].column, p.left);
        EXPECT_EQ(sim::devices().cursor_start_line, 0) << "block cursor";
    });
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(screen(), original) << "the hotkey puts the screen under the window back";
    // The save is still in the work buffer: 7 rows of save_cells cells packed.
    const uint16_t row_bytes = uint16_t(p.save_cells * 2);
    // Each row is 80 bytes for 40 cells, or 74 for 37, and the next follows directly. The original
    // screen has full 80-cell rows, so its offset is worked out afresh for each row.
    for (uint8_t row = 0; row < 7; ++row) {
        const uint8_t* saved = work_buffer() + row * row_bytes;
        const size_t from = screen_offset(uint8_t(p.window_row + row), p.save_column);
        EXPECT_EQ(fixture::bytes(saved, row_bytes), std::vector<uint8_t>(original.begin() + from, original.begin() + from + row_bytes))
            << "saved row " << int(row);
    }
}

// The first two anchors lie on both sides of the switch: row 15 and column 40 put the window below
// and right, row 16 and column 41 above and left. On the right it starts at column + 2, on the
// left at column - 34. The other four are the screen's corners.
INSTANTIATE_TEST_SUITE_P(
    Anchors, LocatePlacement,
    testing::Values(Placement{"below_right_at_15_40", 15, 40, 15, 42, "\x11\xC4\xC2", 40, 40, 40},
                    Placement{"above_left_at_16_41", 16, 41, 10, 7, "\xC1\xC4\x10", 38, 5, 40},
                    Placement{"whole_screen_at_0_0", 0, 0, 0, 2, "\x11\xC4\xC2", 0, 0, 40},
                    Placement{"above_left_at_24_79", 24, 79, 18, 45, "\xC1\xC4\x10", 76, 43, 37},
                    Placement{"below_left_at_0_79", 0, 79, 0, 45, "\xC2\xC4\x10", 76, 43, 37},
                    Placement{"above_right_at_24_0", 24, 0, 18, 2, "\x11\xC4\xC1", 0, 0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

struct Keys {
    const char* name;
    DisplayLocation from;
    std::vector<uint16_t> keys;
    DisplayLocation to;
};

void PrintTo(const Keys& k, std::ostream* os) { *os << k.name; }

class LocateKeys : public Locate, public testing::WithParamInterface<Keys> {};

TEST_P(LocateKeys, MoveTheDisplayLocation) {
    const Keys& k = GetParam();
    // The window hangs on this block's corner, not on the display location, so it stays at row 2,
    // columns 5 to 36, in every case, even when the location starts at 24,79.
    snap_block = {2, 3, 20, 60};
    display_location = k.from;
    sim::press(key_l);
    // The last key is held back so that the check below runs after all the others have been
    // handled.
    for (size_t i = 0; i + 1 < k.keys.size(); ++i) sim::press(k.keys[i]);
    // Cell 2,36 is the window's top right corner; with the window gone it would show the pattern's
    // letter 'k' again.
    sim::between_keys([] { EXPECT_EQ(fixture::character_at(2, 36), 0xBF) << "LOCATE ends only at its last key"; });
    sim::press(k.keys.back());
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(display_location.row, k.to.row);
    EXPECT_EQ(display_location.column, k.to.column);
    EXPECT_EQ(screen(), original);
    // The arrows move only the place of redisplay; the block to be snapped keeps its bounds.
    EXPECT_EQ((std::vector<int>{snap_block.top, snap_block.left, snap_block.bottom, snap_block.right}),
              (std::vector<int>{2, 3, 20, 60}));
}

// In the first case the location goes 2,3 to 4,3 to 4,4 to 3,4, and x does nothing. In the last, a
// block of 19 rows by 58 columns still reaches 24,79, so the limits are the screen's and not the
// block's size.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateKeys,
    testing::Values(Keys{"arrows_then_return", {2, 3}, {key_down, key_down, key_right, key_up, key_x, fixture::key_return}, {3, 4}},
                    Keys{"escape_puts_the_old_place_back", {2, 3}, {key_down, key_right, fixture::key_escape}, {2, 3}},
                    Keys{"right_at_79_and_down_at_24", {24, 79}, {key_right, key_down, fixture::key_return}, {24, 79}},
                    Keys{"up_at_0_and_left_at_0", {0, 0}, {key_up, key_left, fixture::key_return}, {0, 0}},
                    Keys{"bottom_right_corner_for_a_large_block", {23, 78}, {key_down, key_right, fixture::key_return}, {24, 79}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Locate, CursorFollowsEveryArrowAndIsHiddenAfter) {
    display_location = {10, 10};
    snap_block = {2, 3, 20, 60};
    sim::press(key_l);
    sim::press(key_left);
    sim::between_keys([] {
        EXPECT_EQ(sim::devices().cursor[0].row, 10);
        EXPECT_EQ(sim::devices().cursor[0].column, 9);
    });
    sim::press(key_up);
    sim::between_keys([] {
        EXPECT_EQ(sim::devices().cursor[0].row, 9);
        EXPECT_EQ(sim::devices().cursor[0].column, 9);
    });
    sim::press(fixture::key_return);
    // Queued after Return, so it runs when LOCATE has ended and the menu is waiting for the Esc
    // below.
    sim::between_keys([] { EXPECT_EQ(sim::devices().cursor_start_line, 0x20); });
    sim::press(fixture::key_escape);
    run_session();
}

// Unlike Esc inside LOCATE, the hotkey does not put the old location back: two downs from row 10
// leave row 12.
TEST_F(Locate, HotkeyKeepsThePlaceReached) {
    display_location = {10, 10};
    for (uint16_t k : {key_l, key_down, key_down}) sim::press(k);
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(display_location.row, 12);
    EXPECT_EQ(screen(), original);
}

}  // namespace
