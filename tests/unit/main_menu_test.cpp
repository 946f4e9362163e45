// The main menu: its window, the command loop, colours, printer ports, moving and dismissal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/saved_rectangle.h"
#include "encoders/output_sizes.h"
#include "menus/main_menu_window.h"
#include "session_fixture.h"

namespace {

using fixture::key;
using fixture::row_schemes;
using fixture::row_text;

// The menu window at its default place over a screen of dots, 52 cells a row.
std::vector<std::string> default_menu_text() {
    // The runs fit a row of 52 cells: 2 + 13 + 1 + 21 + 1 + 13 + 1. The sizes are those of a full
    // screen of dots: the ASCII file has 25 rows of 80 characters with a two-byte line end, 25 *
    // 82 = 2050.
    const std::string line(13, '\xCD'), plate(21, '\xCD');
    return {
        "\xC9\xCD" + line + "\xCB" + plate + "\xCB" + line + "\xBB",
        "\xBA " + std::string(13, ' ') + "\xBA   P A N O C L I P   \xBA" + std::string(13, ' ') + "\xBA",
        "\xBA " + std::string(13, ' ') + "\xC8" + plate + "\xBC" + std::string(13, ' ') + "\xBA",
        "\xBA Directory C:\\                                    \xBA",
        "\xBA Filename  SNAP00   \xB3 SNAP  format      ext  size \xBA",
        "\xBA Hotkeys     F10    \xB3  1  - Compressed .CMP    14 \xBA",
        "\xBA Printer port LPT1  \xB3  2  - COM-file   .COM   252 \xBA",
        "\xBA Block    \xB3 Locate  \xB3  3  - ASCII file .ASC  2050 \xBA",
        "\xBA Colours  \xB3 Keep    \xB3  4  - ANSI file  .ANS  2348 \xBA",
        "\xBA Uninstall\xB3 F1-Help \xB3  5  - Send to the printer   \xBA",
        "\xBA \x19 \x1A \x18 \x1B move menu  \xB3  Esc- Dismiss               \xBA",
        "\xC8" + std::string(50, '\xCD') + "\xBC",
    };
}

// Scheme entry of each cell: the key letters and values in entry 2, all else in entry 1.
const std::vector<std::string> default_menu_schemes = {
    "1111111111111111111111111111111111111111111111111111",
    "1111111111111111111111111111111111111111111111111111",
    "1111111111111111111111111111111111111111111111111111",
    "1121111111112221111111111111111111111111111111111111",
    "1121111111112222221111111111111111111111111111111111",
    "1121111111222222222211112111111111111111111111112211",
    "1121111111111112222111112111111111111111111111122211",
    "1121111111111211111111112111111111111111111111222211",
    "1121111111111211111111112111111111111111111111222211",
    "1121111111111221111111112111111111111111111111111111",
    "1122222222111111111111112221111111111111111111111111",
    "1111111111111111111111111111111111111111111111111111",
};

class MainMenu : public fixture::SessionTest {
protected:
    // Runs the session until the menu waits for a key that never comes.
    void show_menu_and_stop() { EXPECT_THROW(run_session(), sim::OutOfKeys); }

    // Compares all 12 rows, text and scheme entries. The entries are looked up in the scheme now
    // in settings, so the check holds after a colour change, but the text needs default settings
    // and a screen of dots, since the file sizes are part of it.
    void expect_menu_at(uint8_t row, uint8_t column) {
        const std::vector<std::string> text = default_menu_text();
        for (uint8_t r = 0; r < 12; ++r) {
            EXPECT_EQ(row_text(uint8_t(row + r), column, 52), text[r]) << "menu row " << int(r);
            EXPECT_EQ(row_schemes(uint8_t(row + r), column, 52, settings.colour_scheme), default_menu_schemes[r])
                << "menu row " << int(r);
        }
    }
};

// The window covers rows 5 to 16 and columns 10 to 61. The cells just outside it, rows 4 and 17
// and columns 9 and 62, must still be dots.
TEST_F(MainMenu, WindowAtItsDefaultPlace) {
    show_menu_and_stop();
    expect_menu_at(5, 10);
    EXPECT_EQ(row_text(4, 10, 52), std::string(52, '.'));
    EXPECT_EQ(row_text(17, 10, 52), std::string(52, '.'));
    EXPECT_EQ(row_text(5, 9, 1), ".");
    EXPECT_EQ(row_text(5, 62, 1), ".");
    EXPECT_EQ(sim::devices().cursor_start_line, 0x20) << "the cursor is hidden";
}

TEST_F(MainMenu, EscapeAndHotkeyLeaveTheScreenAsItWas) {
    // The text lies inside the area the menu covers, so the comparison fails unless the cells
    // under the window are put back with their attributes.
    fixture::put_text(7, 12, "the interrupted program", 0x1E);
    const std::vector<uint8_t> before = screen();
    // Both ways out run on the same screen one after the other, so the second session also starts
    // from what the first one left.
    for (bool hotkey : {false, true}) {
        if (hotkey) {
            sim::press_hotkey();
        } else {
            sim::press(fixture::key_escape);
        }
        run_session();
        EXPECT_EQ(screen(), before) << (hotkey ? "hotkey" : "Esc");
        // The request must be zero once the session is over, whichever key ended it.
        EXPECT_EQ(popup_request, 0);
    }
}

// The hotkey ends a session inside the forename prompt with the field emptied; the
// next session names no file by the empty text.
TEST_F(MainMenu, AForenameLeftEmptyIsNotUsedForFiles) {
    sim::press(key(0x21, 'f'));
    // SNAP00 has six letters, so after the first press six more empty the field.
    for (int i = 0; i < 7; ++i) sim::press(fixture::key_backspace);  // the first marks the field edited
    sim::press_hotkey();
    run_session();
    EXPECT_STREQ(settings.forename, "");
    // With the forename empty, this save must fall back to SNAP00, both in settings and on the
    // disk.
    sim::press(key(0x02, '1'));
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_STREQ(settings.forename, "SNAP00");
    EXPECT_TRUE(std::filesystem::exists(host("SNAP00.CMP")));
    EXPECT_FALSE(std::filesystem::exists(host(".CMP")));
}

// None of these keys may alter the window or the settings. The F10 here arrives as a plain key
// code through press, not through press_hotkey, and so does not dismiss the menu.
TEST_F(MainMenu, KeysOutsideTheTableChangeNothing) {
    sim::press(key(0x2D, 'x'));
    sim::press(key(0x2D, 'X'));
    sim::press(key(0x44));  // F10 as an ordinary key
    show_menu_and_stop();
    expect_menu_at(5, 10);
    EXPECT_EQ(settings.scheme_index, 0);
}

TEST_F(MainMenu, ColourSchemeCyclesThroughTheTable) {
    // Each round is a session of its own that stops at the menu. The settings carry over from one
    // to the next, so the index runs 1, 2, 3 and back to 0.
    for (int presses = 1; presses <= 4; ++presses) {
        sim::press(key(0x2E, 'c'));
        show_menu_and_stop();
        const uint16_t index = uint16_t(presses % 4);
        EXPECT_EQ(settings.scheme_index, index);
        for (int entry = 0; entry < 4; ++entry) EXPECT_EQ(settings.colour_scheme[entry], scheme_table[index][entry]);
        // The pictures count scheme entries from 1 while the table counts from 0: the frame's
        // corner in entry 1 has the row's element 0, the key letter in entry 2 has element 1.
        EXPECT_EQ(fixture::attribute_at(5, 10), scheme_table[index][0]);
        EXPECT_EQ(fixture::attribute_at(8, 12), scheme_table[index][1]) << "the D of Directory";
    }
}

TEST_F(MainMenu, StoredSchemeOffTheTableGivesTheNextRow) {
    // These colours stand in settings beside index 2. C steps on from the stored index to row 3
    // and replaces all hand-made colours by that row's.
    const uint8_t hand_made[4] = {0x1F, 0x2F, 0x3F, 0x4F};
    for (int i = 0; i < 4; ++i) settings.colour_scheme[i] = hand_made[i];
    settings.scheme_index = 2;
    sim::press(key(0x2E, 'C'));
    show_menu_and_stop();
    EXPECT_EQ(settings.scheme_index, 3);
    EXPECT_EQ(settings.colour_scheme[0], scheme_table[3][0]);
}

// LPT1 has index 0, so the first press shows LPT2 and the fourth returns to the start. The name is
// read at menu row 6, column 15, which is 11,25 on the screen.
TEST_F(MainMenu, PrinterPortCyclesAndShowsItsName) {
    const char* names[] = {"LPT2", "COM1", "COM2", "LPT1"};
    for (int presses = 1; presses <= 4; ++presses) {
        sim::press(key(0x19, 'p'));
        show_menu_and_stop();
        EXPECT_EQ(settings.printer_port_index, presses % 4);
        EXPECT_EQ(row_text(11, 25, 4), names[presses - 1]);
    }
}

struct MoveCase {
    const char* name;
    uint8_t from_row, from_column;
    uint8_t scan;
    uint8_t to_row, to_column;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MenuMoves : public MainMenu, public testing::WithParamInterface<MoveCase> {};

TEST_P(MenuMoves, StayOnTheScreen) {
    const MoveCase& c = GetParam();
    // The position is kept as one screen offset, not as a row and a column, so the expected place
    // is converted in the same way before comparing.
    settings.menu_position = screen_offset(c.from_row, c.from_column);
    sim::press(key(c.scan));
    show_menu_and_stop();
    EXPECT_EQ(settings.menu_position, screen_offset(c.to_row, c.to_column));
    expect_menu_at(c.to_row, c.to_column);
    // Nothing of the window is left at its old place.
    for (uint8_t r = 0; r < 12; ++r) {
        for (uint8_t col = 0; col < 52; ++col) {
            const uint8_t row = uint8_t(c.from_row + r), column = uint8_t(c.from_column + col);
            // Cells covered by both places belong to the new window and are passed over. After a
            // move from row 5 to row 6 only the 52 cells of row 5 are left to check; where the
            // edge stops the move, none are.
            const bool inside = row >= c.to_row && row < c.to_row + 12 && column >= c.to_column && column < c.to_column + 52;
            if (!inside) {
                ASSERT_EQ(fixture::character_at(row, column), '.') << int(row) << "," << int(column);
            }
        }
    }
}

// A move is one row or one column. The last places that fit are row 13, as 13 + 12 = 25, and
// column 28, as 28 + 52 = 80; a key beyond them leaves the menu where it is.
INSTANTIATE_TEST_SUITE_P(
    Moves, MenuMoves,
    testing::Values(MoveCase{"up", 5, 10, 0x48, 4, 10}, MoveCase{"down", 5, 10, 0x50, 6, 10},
                    MoveCase{"left", 5, 10, 0x4B, 5, 9}, MoveCase{"right", 5, 10, 0x4D, 5, 11},
                    MoveCase{"up_at_the_top", 0, 10, 0x48, 0, 10}, MoveCase{"left_at_the_edge", 5, 0, 0x4B, 5, 0},
                    MoveCase{"down_at_the_bottom", 13, 10, 0x50, 13, 10},
                    MoveCase{"right_at_the_edge", 5, 28, 0x4D, 5, 28}),
    [](const auto& info) { return std::string(info.param.name); });

// The directory has 44 characters and the field 38, so the last six are dropped. The 39th cell
// read must be the blank before the frame, which shows that the text does not run on.
TEST_F(MainMenu, LongDirectoryIsCutToItsField) {
    copy_text(settings.output_directory, "C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ\\0123456789\\XYZ");
    show_menu_and_stop();
    EXPECT_EQ(row_text(8, 22, 39), std::string("C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ\\01234567") + " ");
}

// This test calls the drawing routine directly, without a session or its fixture, so it must first
// set up the devices, the settings, the screen and the sizes itself.
TEST(MainMenuWindow, AnsiSizeAboveTheLimitShowsTooComplex) {
    sim::reset();
    settings = fixture::compiled_in_settings;
    fixture::fill_screen(' ', 0x07);
    // The last value is the ANSI size, at the limit. 4000 is still shown as a number, set to the
    // right in columns 55 to 59; 4001 gives way to the words, which fill columns 49 to 59 in entry
    // 2.
    output_sizes = {20, 258, 3, 4000};
    draw_main_menu_window();
    EXPECT_EQ(row_text(13, 55, 5), " 4000");
    output_sizes.ansi = 4001;
    draw_main_menu_window();
    EXPECT_EQ(row_text(13, 49, 11), "too complex");
    EXPECT_EQ(row_schemes(13, 49, 11, settings.colour_scheme), "22222222222");
}

}  // namespace
