// The settings block and file: layout, defaults, Keep, its failure window, and loads of hostile files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "session_fixture.h"

namespace {

using fixture::key;
using fixture::row_schemes;
using fixture::row_text;

// Copies the live settings block as raw bytes, so a test can compare it with a file byte for byte.
// The copy is taken at the call and does not follow later changes to settings.
std::vector<uint8_t> block_bytes() {
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&settings);
    return std::vector<uint8_t>(b, b + settings_block_bytes);
}

class Settings : public fixture::SessionTest {};

TEST_F(Settings, CompiledInDefaults) {
    // The block is assigned here because the test is about these values, whatever the fixture left
    // in settings.
    settings = fixture::compiled_in_settings;
    const std::vector<uint8_t> d = block_bytes();
    // Bytes 2 to 5 are the four scheme attributes. Bytes 6 and 7 are the menu position, low byte
    // first: 0x0334 is 820, which is 5 * 160 + 10 * 2, row 5 and column 10.
    EXPECT_EQ(std::vector<uint8_t>(d.begin(), d.begin() + 9), (std::vector<uint8_t>{0, 0, 0x50, 0x5F, 0x06, 0x0D, 0x34, 0x03, 0}));
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + 137, d.begin() + 147),
              (std::vector<uint8_t>{'S', 'N', 'A', 'P', '0', '0', 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(d.begin() + 211, d.end()),
              (std::vector<uint8_t>{0x44, 0, 0x44, 0, 0, 0, 0, 0, 0x90}));
    for (int i = 9; i < 137; ++i) EXPECT_EQ(d[i], 0) << "offset " << i;
}

// The second Keep has to replace the first file. Had it appended, the file would hold 440 bytes
// instead of 220. The port index is set to 3 first, so byte 215 shows that live values are written
// and not the defaults.
TEST_F(Settings, KeepWritesTheWholeBlockTwiceAlike) {
    settings.printer_port_index = 3;
    sim::press(key(0x25, 'k'));
    sim::press(key(0x25, 'K'));
    sim::press(fixture::key_escape);
    run_session();
    const std::vector<uint8_t> file = read_host_file("PANOCLIP.DEF");
    EXPECT_EQ(file, block_bytes());
    EXPECT_EQ(file.size(), 220u);
    EXPECT_EQ(file[215], 3);
    EXPECT_EQ(sim::devices().beeps, 0u) << "success shows no message";
}

// The old file is 280 bytes longer than the block, so a Keep that wrote over it without cutting it
// would leave a tail of 0xEE.
TEST_F(Settings, KeepOverwritesALongerFile) {
    write_host_file("PANOCLIP.DEF", std::vector<uint8_t>(500, 0xEE));
    sim::press(key(0x25, 'k'));
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(read_host_file("PANOCLIP.DEF"), block_bytes());
}

// The Keep failure window: a single frame in scheme entry 3, four rows below and
// seven columns right of the menu, the path in entry 4.
void expect_keep_failure_window(const std::string& path) {
    // The menu stands at row 5, column 10, which puts the window's corner at row 9, column 17. The
    // text is 20 characters plus a 15-character path, and one blank column after it makes the 36
    // columns between the corners.
    EXPECT_EQ(row_text(9, 17, 38), "\xDA" + std::string(36, '\xC4') + "\xBF");
    const std::string text = " Could not write to " + path;
    EXPECT_EQ(row_text(10, 17, uint8_t(1 + text.size())), "\xB3" + text);
    EXPECT_EQ(row_schemes(10, 18, uint8_t(text.size()), settings.colour_scheme),
              std::string(20, '3') + std::string(path.size(), '4'));
    EXPECT_EQ(row_text(11, 17, 1), "\xC0");
}

// The window waits for a key and none is queued, so the session ends in OutOfKeys with the window
// still on the screen to be examined.
TEST_F(Settings, KeepThatCannotCreateShowsItsWindow) {
    sim::disk_faults().fail_next_create = true;
    sim::press(key(0x25, 'k'));
    EXPECT_THROW(run_session(), sim::OutOfKeys);
    expect_keep_failure_window("C:\\PANOCLIP.DEF");
    EXPECT_EQ(sim::devices().beeps, 1u);
}

TEST_F(Settings, KeepOnAFullDiskLeavesNoShortFile) {
    // The room of 100 bytes is less than the block's 220. The simulated disk reports such a short
    // write as a smaller count and not as an error, so Keep has to notice the count and then
    // remove the file it began.
    sim::disk_faults().write_room = 100;
    sim::press(key(0x25, 'k'));
    EXPECT_THROW(run_session(), sim::OutOfKeys);
    expect_keep_failure_window("C:\\PANOCLIP.DEF");
    EXPECT_FALSE(std::filesystem::exists(host("PANOCLIP.DEF")));
}

// The x only closes the window. The session then asks for another key and runs out, which leaves
// the redrawn menu on the screen. The row checked is the one that held the window's top border
// from column 17.
TEST_F(Settings, AfterTheFailureWindowAKeyDrawsTheMenuAgain) {
    sim::disk_faults().fail_next_create = true;
    sim::press(key(0x25, 'k'));
    sim::press(key(0x2D, 'x'));
    EXPECT_THROW(run_session(), sim::OutOfKeys);
    EXPECT_EQ(row_text(9, 12, 20), "Filename  SNAP00   \xB3");
}

// At 60 characters the path still fits a 64-byte field with its terminator, but the whole message
// of 80 characters cannot fit on the screen from column 18.
const std::string long_settings_path = "C:\\TOOLS\\SNAPSHOT\\UTILITY\\SCREENS\\KEPT\\HERE\\NOW\\PANOCLIP.DEF";

TEST_F(Settings, LongPathWidensTheWindowUpToTheMenuEdge) {
    copy_text(settings_file_path, long_settings_path.c_str());
    sim::disk_faults().fail_next_create = true;
    sim::press(key(0x25, 'k'));
    EXPECT_THROW(run_session(), sim::OutOfKeys);
    const std::string text = " Could not write to " + long_settings_path;
    // The left border is at column 17, 43 characters of text fill columns 18 to 60, and the right
    // border is at column 61. After the 20 fixed characters, 23 of the path's 60 are shown.
    EXPECT_EQ(row_text(10, 17, 45), "\xB3" + text.substr(0, 43) + "\xB3");
    EXPECT_EQ(row_text(9, 61, 1), "\xBF");
    // Column 62 still holds the background. The window's last column lies 51 right of the menu's
    // first, so with the menu at its highest column, 28, it reaches column 79, the last on the
    // screen.
    EXPECT_EQ(row_text(9, 62, 1), ".");
}

// Wherever the menu stands, a failing Keep with a long path leaves nothing behind:
// not after the window, not after the session, not in the next save's capture.
class KeepFailureLeavesNoCells : public Settings, public testing::WithParamInterface<uint16_t> {};

// The armed fault is used up by Keep's create, so the later create of SNAP00.ASC succeeds. That
// file is a second witness: it shows the screen as the save captured it during the session, while
// the first comparison shows it only after the end.
TEST_P(KeepFailureLeavesNoCells, ScreenIsTheProgramsAgain) {
    settings.menu_position = GetParam();
    fixture::put_text(24, 0, "program", 0x1E);
    const std::vector<uint8_t> before = screen();
    copy_text(settings_file_path, long_settings_path.c_str());
    sim::disk_faults().fail_next_create = true;
    sim::press(key(0x25, 'k'));
    sim::press(key(0x2D, 'x'));
    sim::press(key(0x04, '3'));  // the ASCII save captures the screen
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), before);
    std::string expected;
    for (int row = 0; row < 24; ++row) expected += std::string(80, '.') + "\r\n";
    expected += "program" + std::string(73, '.') + "\r\n";
    const std::vector<uint8_t> saved = read_host_file("SNAP00.ASC");
    EXPECT_EQ(std::string(saved.begin(), saved.end()), expected);
}

// These are the default place and the four corners of the range that loading allows, rows 0 to 13
// and columns 0 to 28.
INSTANTIATE_TEST_SUITE_P(MenuPlaces, KeepFailureLeavesNoCells,
                         testing::Values(screen_offset(5, 10), screen_offset(0, 0), screen_offset(13, 28),
                                         screen_offset(0, 28), screen_offset(13, 0)));

class LoadSettings : public fixture::SessionTest {
protected:
    void load(const std::vector<uint8_t>& file) {
        write_host_file("PANOCLIP.DEF", file);
        // The defaults go in before the load, so whatever the file does not cover has a known
        // value afterwards.
        settings = fixture::compiled_in_settings;
        load_settings();
    }
};

TEST_F(LoadSettings, MissingFileKeepsTheDefaults) {
    settings = fixture::compiled_in_settings;
    load_settings();
    EXPECT_EQ(block_bytes(), std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(&fixture::compiled_in_settings),
                                                  reinterpret_cast<const uint8_t*>(&fixture::compiled_in_settings) + 220));
    EXPECT_EQ(sim::open_handles(), 0u);
}

TEST_F(LoadSettings, ShortFileReplacesOnlyItsBytes) {
    // Six bytes end just before the menu position at offset 6, so the scheme's last entry is the
    // last byte replaced and the position stays 820.
    load({0xAA, 0xBB, 0x17, 0x1E, 0x30, 0x3E});
    EXPECT_EQ(settings.reserved_start[0], 0xAA);
    EXPECT_EQ(settings.colour_scheme[3], 0x3E);
    EXPECT_EQ(settings.menu_position, 820);
    EXPECT_STREQ(settings.forename, "SNAP00");
}

TEST_F(LoadSettings, LongFileGivesItsFirst220Bytes) {
    settings = fixture::compiled_in_settings;
    std::vector<uint8_t> file = block_bytes();
    // The copied terminator matters: without it the default's two zeros would remain and the name
    // would read MINE00.
    std::memcpy(file.data() + 137, "MINE\0", 5);
    file.resize(300, 0xEE);
    load(file);
    EXPECT_STREQ(settings.forename, "MINE");
    EXPECT_EQ(settings.reserved_end, 0x90);
}

// Values that no Keep writes are brought into range; none can make the menu index
// a table, a field or the screen outside its bounds.
TEST_F(LoadSettings, HostileValuesAreBroughtIntoRange) {
    // With 0xFF in all 220 bytes no string has a terminator, so the strlen calls below depend on
    // the load having put one inside each field.
    std::vector<uint8_t> file(220, 0xFF);
    load(file);
    EXPECT_LT(settings.printer_port_index, 4);
    EXPECT_LT(settings.scheme_index, 4);
    EXPECT_LE(row_of(settings.menu_position), 13);
    EXPECT_LE(column_of(settings.menu_position), 28);
    EXPECT_EQ(settings.menu_position % 2, 0);
    EXPECT_LE(std::strlen(settings.output_directory), 44u);
    EXPECT_LE(std::strlen(settings.forename), 8u);
    EXPECT_LT(std::strlen(settings.path_work_area), 64u);
    EXPECT_LT(std::strlen(settings.directory_backup), 64u);

    // The menu then draws inside the screen, and the commands that index tables work.
    fixture::fill_screen('.', 0x07);
    sim::press(key(0x19, 'p'));
    sim::press(key(0x2E, 'c'));
    sim::press(key(0x50));
    // OutOfKeys here means that the three keys were taken and the session was still waiting for
    // more.
    EXPECT_THROW(run_session(), sim::OutOfKeys);
}

struct LoadedForenameCase {
    const char* stored;
    const char* loaded;
};

class LoadedForename : public LoadSettings, public testing::WithParamInterface<LoadedForenameCase> {};

// A forename from the file is brought under the prompt's rules.
TEST_P(LoadedForename, IsOneThePromptCouldHaveLeft) {
    // The zero bytes around the copied name terminate it, since the copy leaves the terminator
    // out.
    std::vector<uint8_t> file(220, 0);
    std::memcpy(file.data() + 137, GetParam().stored, std::strlen(GetParam().stored));
    load(file);
    EXPECT_STREQ(settings.forename, GetParam().loaded);
}

// Wildcards and the control character are dropped, while a dot or a space ends the name. If
// nothing is left, as with * or .CMP, the default SNAP00 is used.
INSTANTIATE_TEST_SUITE_P(Forenames, LoadedForename,
                         testing::Values(LoadedForenameCase{"MINE", "MINE"}, LoadedForenameCase{"A*B?C", "ABC"},
                                         LoadedForenameCase{"AB.CD", "AB"}, LoadedForenameCase{"X Y", "X"},
                                         LoadedForenameCase{"\x01Z", "Z"}, LoadedForenameCase{"*", "SNAP00"},
                                         LoadedForenameCase{".CMP", "SNAP00"}, LoadedForenameCase{"", "SNAP00"}));

struct PositionCase {
    uint16_t stored;
    uint16_t loaded;
};

class LoadedMenuPosition : public LoadSettings, public testing::WithParamInterface<PositionCase> {};

TEST_P(LoadedMenuPosition, LandsOnACellInRange) {
    // Eight bytes are just enough to reach the end of the position, which is stored low byte first
    // at offsets 6 and 7.
    std::vector<uint8_t> file(8, 0);
    file[6] = uint8_t(GetParam().stored);
    file[7] = uint8_t(GetParam().stored >> 8);
    load(file);
    EXPECT_EQ(settings.menu_position, GetParam().loaded);
}

// An odd offset points at an attribute byte and is moved down to its cell, 821 to 820. Row and
// column are limited separately: row 20, column 10 becomes row 13, column 10. The last case is
// 3999, the last byte of the screen.
INSTANTIATE_TEST_SUITE_P(Positions, LoadedMenuPosition,
                         testing::Values(PositionCase{820, 820}, PositionCase{821, 820},
                                         PositionCase{screen_offset(20, 10), screen_offset(13, 10)},
                                         PositionCase{screen_offset(5, 60), screen_offset(5, 28)},
                                         PositionCase{screen_offset(24, 79) + 1, screen_offset(13, 28)}));

}  // namespace
