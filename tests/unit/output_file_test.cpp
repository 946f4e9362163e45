// Saving the snap block from the main menu: the four writers, the file-exists window,
// the saved-as window, and every way a save can fail without leaving a broken file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/work_areas.h"
#include "encoders/ansi_form.h"
#include "encoders/output_sizes.h"
#include "session_fixture.h"

namespace {

using fixture::key;
using fixture::row_schemes;
using fixture::row_text;
using Bytes = std::vector<uint8_t>;

// Scan code in the high byte, character in the low byte: '1' is 0231h.
const uint16_t key_1 = key(0x02, '1'), key_2 = key(0x03, '2'), key_3 = key(0x04, '3'), key_4 = key(0x05, '4');
const uint16_t key_o = key(0x18, 'o'), key_a = key(0x1E, 'a'), key_c = key(0x2E, 'c');

// The compressed image of the block that SetUp draws, 20 bytes long. Several tests use its length
// to choose where a disk runs full.
const Bytes worked_example_cmp = {0xFF, 0xFD, 0x14, 0x00, 0x03, 0x0A, 0x08, 0x01, 0x06, 0x10,
                                  0x58, 0x61, 0x62, 0x06, 0x08, 0x07, 0x70, 0x01, 0x00, 0x70};

class Saving : public fixture::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // One row of eight cells at the top left: XXXXXX in 07h, ab in 70h.
        fixture::put_text(0, 0, "XXXXXX", 0x07);
        fixture::put_text(0, 6, "ab", 0x70);
        // Row 0, columns 0 to 7, both ends included.
        snap_block = {0, 0, 0, 7};
        display_location = {3, 10};
    }

    // The closing Esc leaves the menu, so run_session returns and the finished files and the
    // restored screen can be checked.
    void save_with(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) sim::press(k);
        sim::press(fixture::key_escape);
        run_session();
    }

    // No Esc follows: the session runs dry at its next wait for a key and throws, which leaves the
    // window of that moment on the screen to be read.
    void stop_at_the_next_key(std::initializer_list<uint16_t> keys) {
        for (uint16_t k : keys) sim::press(k);
        EXPECT_THROW(run_session(), sim::OutOfKeys);
    }

    void expect_save_failure_window() {
        EXPECT_EQ(row_text(5, 10, 52), "\xC9" + std::string(50, '\xCD') + "\xBB");
        EXPECT_EQ(row_text(6, 10, 18), "\xBA  Could not save ");
        EXPECT_EQ(row_text(7, 10, 4), "\xC8\xCD \xCD");
        EXPECT_EQ(row_text(8, 12, 14), " press any key");
    }
};

TEST_F(Saving, EachWriterGivesItsForm) {
    // All four saves share one session, so each must come back to a menu that can start the next.
    save_with({key_1, key_2, key_3, key_4});
    EXPECT_EQ(read_host_file("SNAP00.CMP"), worked_example_cmp);
    const Bytes com = read_host_file("SNAP00.COM");
    ASSERT_EQ(com.size(), 258u);
    // The program file ends with the same image less its first 8 bytes: 246 + 12 = 258.
    EXPECT_EQ(Bytes(com.begin() + 246, com.end()), Bytes(worked_example_cmp.begin() + 8, worked_example_cmp.end()));
    // The display location {3, 10} that SetUp chose is stored in the program file itself.
    EXPECT_EQ(com[0x86], 3);
    EXPECT_EQ(com[0x88], 10);
    EXPECT_EQ(read_host_file("SNAP00.ASC"), fixture::bytes("XXXXXXab\r\n"));
    // A colour sequence is written where the attribute changes, not for every cell: 37m before the
    // six cells of 07h, 30;47m before the two of 70h.
    EXPECT_EQ(read_host_file("SNAP00.ANS"),
              fixture::bytes("\x1b[3B\x1b[3A\x1b[s\x1b[=7l\r\n\x1b[01;01H\x1b[37mXXXXXX\x1b[30;47mab\x1b[u\r\n"));
}

TEST_F(Saving, TheScreenAfterTheSessionIsTheScreenBefore) {
    const Bytes before = screen();
    save_with({key_1, key_3});
    EXPECT_EQ(screen(), before);
}

TEST_F(Saving, SavedAsWindowStaysTwoSecondsAcrossTheHour) {
    // The clock counts hundredths, 360000 to the hour. Two seconds from here end at 360150, in the
    // next hour, so a wait that compared seconds or minutes alone would go wrong.
    sim::devices().clock = 359950;  // 0:59:59.50
    Bytes window_row, path_row;
    std::string path_entries;
    // The window closes by itself without waiting for a key, so the clock reads of its delay are
    // the moment to look at it.
    sim::devices().on_clock_read = [&] {
        // The corner character shows that the window is up. Once window_row is filled, later reads
        // skip the checks.
        if (window_row.empty() && row_text(8, 10, 1) == "\xDA") {
            window_row.assign(1, 0);
            path_row.assign(1, 0);
            EXPECT_EQ(row_text(9, 10, 52), "\xB3          Your screen block saved as:" + std::string(13, ' ') + "\xB3");
            EXPECT_EQ(row_text(10, 10, 16), "\xB3 C:\\SNAP00.CMP ");
            // Thirteen cells are the length of C:\SNAP00.CMP; each digit is the index of a cell's
            // colour in the scheme.
            path_entries = row_schemes(10, 12, 13, settings.colour_scheme);
        }
    };
    save_with({key_1});
    EXPECT_FALSE(window_row.empty()) << "the saved-as window was never shown";
    EXPECT_EQ(path_entries, std::string(13, '2'));
    // A day is added before subtracting so that the unsigned difference stays right past midnight,
    // and the modulo takes it off again.
    const uint32_t elapsed = (sim::devices().clock + 24 * 360000 - 359950) % (24 * 360000);
    EXPECT_GE(elapsed, 200u);
    EXPECT_LT(elapsed, 260u);
}

TEST_F(Saving, ExistingFileOffersAllThreeChoicesWhereAppendIsAllowed) {
    write_host_file("SNAP00.CMP", worked_example_cmp);
    stop_at_the_next_key({key_1});
    EXPECT_EQ(row_text(9, 11, 50), "\xDA" + std::string(48, '\xC4') + "\xBF");
    EXPECT_EQ(row_text(10, 11, 22), "\xB3 File already exists:");
    EXPECT_EQ(row_text(11, 11, 16), "\xB3 C:\\SNAP00.CMP ");
    EXPECT_EQ(row_text(12, 11, 36), "\xB3 Overwrite, Append or Change name ?");
    // The letters to press, O, A and C, stand out in colour 4 from the rest in colour 3: 1 + 10 +
    // 1 + 9 + 1 + 12 = 34 cells.
    EXPECT_EQ(row_schemes(12, 13, 34, settings.colour_scheme),
              "4" + std::string(10, '3') + "4" + std::string(9, '3') + "4" + std::string(12, '3'));
    EXPECT_EQ(row_schemes(11, 13, 13, settings.colour_scheme), std::string(13, '4'));
    EXPECT_EQ(sim::devices().beeps, 1u);
}

TEST_F(Saving, AppendAddsTheImageAfterTheOldOnes) {
    write_host_file("SNAP00.CMP", worked_example_cmp);
    save_with({key_1, key(0x1E, 'A')});
    Bytes twice = worked_example_cmp;
    twice.insert(twice.end(), worked_example_cmp.begin(), worked_example_cmp.end());
    EXPECT_EQ(read_host_file("SNAP00.CMP"), twice);
}

TEST_F(Saving, OverwriteLeavesOnlyTheNewData) {
    // Far longer than the 10 bytes that replace it, so a file that was not cut short would show
    // its old tail.
    write_host_file("SNAP00.ASC", Bytes(5000, 'z'));
    save_with({key_3, key(0x18, 'O')});
    EXPECT_EQ(read_host_file("SNAP00.ASC"), fixture::bytes("XXXXXXab\r\n"));
}

TEST_F(Saving, ProgramFilesCannotBeAppendedTo) {
    write_host_file("SNAP00.COM", Bytes{1, 2, 3});
    // The session must still be waiting in the same window after all the keys that follow the 2.
    // Append is missing from the question, so A is no valid answer.
    stop_at_the_next_key({key_2, key_a, fixture::key_escape, key(0x2D, 'x')});
    EXPECT_EQ(row_text(12, 13, 26), "Overwrite or Change name ?");
    EXPECT_EQ(read_host_file("SNAP00.COM"), (Bytes{1, 2, 3})) << "A and Esc are ignored";
}

TEST_F(Saving, AltAndCapitalLettersChooseByScanCode) {
    write_host_file("SNAP00.ASC", Bytes{'o', 'l', 'd'});
    // Alt+O arrives with character 0, so the scan code 18h is all there is to recognise it by.
    save_with({key_3, key(0x18, 0)});
    EXPECT_EQ(read_host_file("SNAP00.ASC"), fixture::bytes("XXXXXXab\r\n"));
}

TEST_F(Saving, ChangeNameSavesUnderTheNewForename) {
    write_host_file("SNAP00.CMP", Bytes{9});
    sim::press(key_1);
    sim::press(key_c);
    // The typed name replaces the offered one and is stored in capitals, as the new file and the
    // forename show.
    sim::type("new");
    sim::press(fixture::key_return);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(read_host_file("NEW.CMP"), worked_example_cmp);
    EXPECT_EQ(read_host_file("SNAP00.CMP"), Bytes{9});
    EXPECT_STREQ(settings.forename, "NEW");
}

TEST_F(Saving, HotkeyInTheFileExistsWindowOpensNothing) {
    write_host_file("SNAP00.CMP", Bytes{9});
    const Bytes before = screen();
    sim::press(key_1);
    // The hotkey ends the whole session from inside the window, so no Esc for the menu is needed.
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(read_host_file("SNAP00.CMP"), Bytes{9});
    EXPECT_EQ(screen(), before);
}

// The deepest key wait of a save: the forename prompt opened from the file-exists window.
TEST_F(Saving, HotkeyInTheChangeNamePromptEndsTheSessionFromThere) {
    write_host_file("SNAP00.CMP", Bytes{9});
    const Bytes before = screen();
    sim::press(key_1);
    sim::press(key_c);
    // No Return follows: the prompt is left half filled, and what was typed has already gone into
    // the forename.
    sim::type("ne");
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(screen(), before);
    EXPECT_STREQ(settings.forename, "NE") << "the forename keeps what was typed";
    EXPECT_EQ(read_host_file("SNAP00.CMP"), Bytes{9});
    EXPECT_FALSE(std::filesystem::exists(host("NE.CMP")));
    EXPECT_EQ(sim::devices().cursor_start_line, 2) << "nothing of the prompt ran after the dismissal";
}

TEST_F(Saving, CreateFailureShowsTheSaveFailureWindow) {
    // With no key after the 1, the session stops in the failure window.
    sim::disk_faults().fail_next_create = true;
    stop_at_the_next_key({key_1});
    expect_save_failure_window();
    EXPECT_FALSE(std::filesystem::exists(host("SNAP00.CMP")));
    EXPECT_EQ(sim::devices().beeps, 1u);
}

// Each writer, failing at each step of its save: after the failure window's key and
// Esc the screen is the screen before the session, and no file is left.
struct FailedSaveCase {
    const char* failure;
    uint16_t writer_key;
};

// GoogleTest calls this to describe a failing case. The shift leaves the scan code, so the key 1
// is printed as 2.
void PrintTo(const FailedSaveCase& c, std::ostream* os) { *os << c.failure << ", writer key " << (c.writer_key >> 8); }

class FailedSave : public Saving, public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, LeavesTheScreenAsItWas) {
    const FailedSaveCase& c = GetParam();
    const std::string failure = c.failure;
    const Bytes before = screen();
    // The case's text selects the fault, so it has to match the strings in failed_save_cases; a
    // text that matches none would let the save succeed.
    if (failure == "create refused") sim::disk_faults().fail_next_create = true;
    if (failure == "directory missing") copy_text(settings.output_directory, "C:\\NOWHERE");
    // Smaller than the shortest output, the 10 bytes of the ASCII form, so every writer runs out
    // of room.
    if (failure == "disk full") sim::disk_faults().write_room = 5;
    // The x answers the failure window; the Esc that save_with adds then leaves the menu.
    save_with({c.writer_key, key(0x2D, 'x')});
    EXPECT_EQ(screen(), before);
    for (const char* name : {"SNAP00.CMP", "SNAP00.COM", "SNAP00.ASC", "SNAP00.ANS"}) {
        EXPECT_FALSE(std::filesystem::exists(host(name))) << name;
    }
}

std::vector<FailedSaveCase> failed_save_cases() {
    std::vector<FailedSaveCase> cases;
    // Three failures with four writers each make twelve cases.
    for (const char* failure : {"create refused", "directory missing", "disk full"}) {
        for (uint16_t writer_key : {key_1, key_2, key_3, key_4}) cases.push_back({failure, writer_key});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWriterAndStep, FailedSave, testing::ValuesIn(failed_save_cases()));

TEST_F(Saving, ReadOnlyFileRefusesOverwriteAndAppend) {
    write_host_file("SNAP00.CMP", worked_example_cmp);
    sim::set_read_only("C:\\SNAP00.CMP");
    // The refusal must come at the opening of the file for either choice, before a byte of it is
    // changed.
    for (uint16_t choice : {key_o, key_a}) {
        stop_at_the_next_key({key_1, choice});
        expect_save_failure_window();
        EXPECT_EQ(read_host_file("SNAP00.CMP"), worked_example_cmp);
    }
}

TEST_F(Saving, MissingDirectoryFailsTheSave) {
    copy_text(settings.output_directory, "C:\\NOWHERE");
    stop_at_the_next_key({key_3});
    expect_save_failure_window();
}

TEST_F(Saving, FullDiskLeavesNoNewFile) {
    // Ten of the image's 20 bytes fit, so a file has been created and partly written by the time
    // the save fails; it must be deleted.
    sim::disk_faults().write_room = 10;
    stop_at_the_next_key({key_1});
    expect_save_failure_window();
    EXPECT_FALSE(std::filesystem::exists(host("SNAP00.CMP")));
}

TEST_F(Saving, FullDiskCutsAnAppendBackToTheOldImages) {
    write_host_file("SNAP00.CMP", worked_example_cmp);
    // The write fails with 10 new bytes behind the 20 old ones. Here the file may not be deleted
    // as a new one would be: it is cut back to its old length.
    sim::disk_faults().write_room = 10;
    save_with({key_1, key_a, key(0x2D, 'x')});
    EXPECT_EQ(read_host_file("SNAP00.CMP"), worked_example_cmp);
}

TEST_F(Saving, FullDiskOnOverwriteLeavesNoHalfFile) {
    write_host_file("SNAP00.CMP", worked_example_cmp);
    // The old data is already given up when the disk fills, so nothing can be restored, and the
    // remains are removed.
    sim::disk_faults().write_room = 5;
    save_with({key_1, key_o, key(0x2D, 'x')});
    EXPECT_FALSE(std::filesystem::exists(host("SNAP00.CMP")));
}

// Cells alternating 07h and 70h over the whole screen: too complex for an ANSI file.
void alternate_attributes() {
    for (uint8_t row = 0; row < 25; ++row) {
        // A change of attribute at every cell asks for a colour sequence for each of the 2000
        // cells.
        for (uint8_t column = 0; column < 80; ++column) fixture::put_cell(row, column, 'x', column % 2 ? 0x70 : 0x07);
    }
}

const std::string too_complex_row = "\xBA  Block too complex for an ANSI file ";

TEST_F(Saving, TooComplexAnsiTouchesNoFile) {
    alternate_attributes();
    snap_block = whole_screen;
    for (uint16_t answer : {key_o, key_a}) {
        // Written anew for each answer. That "keep" survives even Overwrite shows that the
        // encoding is tried before the file is opened for writing.
        write_host_file("SNAP00.ANS", Bytes{'k', 'e', 'e', 'p'});
        stop_at_the_next_key({key_4, answer});
        EXPECT_EQ(row_text(6, 10, 38), too_complex_row);
        EXPECT_EQ(read_host_file("SNAP00.ANS"), fixture::bytes("keep"));
    }
    // Without an old file no question is asked, and the refused save must not create one either.
    std::filesystem::remove(host("SNAP00.ANS"));
    stop_at_the_next_key({key(0x2D, 'x'), key_4});
    EXPECT_FALSE(std::filesystem::exists(host("SNAP00.ANS")));
}

// The screen changes while the menu waits, as under a resident clock or another
// program's timer routine: the ANSI save decides from what it encodes then, not
// from the size the menu showed.
struct ChangingScreenCase {
    const char* name;
    // The state while the save runs; the menu opens over the opposite one, so the size it showed
    // is wrong in each case.
    bool complex_at_save;  // else complex when the menu opened, simple at the save
    bool file_exists;      // holding "keep"
    // Used just when the file exists; the cases without a file pass 0.
    uint16_t answer;       // to the file-exists window
};

void PrintTo(const ChangingScreenCase& c, std::ostream* os) { *os << c.name; }

class AnsiSaveOverAChangingScreen : public Saving, public testing::WithParamInterface<ChangingScreenCase> {};

// Rows 17 to 24, below the menu, alternating 07h and 70h (too complex) or all 07h.
void below_the_menu(bool complex) {
    // The menu does not cover these rows, so taking it off cannot put old cells back over the
    // change.
    for (uint8_t row = 17; row < 25; ++row) {
        for (uint8_t column = 0; column < 80; ++column) {
            fixture::put_cell(row, column, 'x', complex && column % 2 ? 0x70 : 0x07);
        }
    }
}

TEST_P(AnsiSaveOverAChangingScreen, DecidesFromItsOwnEncoding) {
    const ChangingScreenCase& c = GetParam();
    snap_block = whole_screen;
    below_the_menu(!c.complex_at_save);
    const Bytes old_content = fixture::bytes("keep");
    if (c.file_exists) write_host_file("SNAP00.ANS", old_content);
    // The page changes under the menu, which comes off it again for the save.
    sim::between_keys([&] { below_the_menu(c.complex_at_save); });
    sim::press(key_4);
    // Pressed only if there is a window to answer; otherwise it would reach the menu as a stray
    // key.
    if (c.file_exists) sim::press(c.answer);
    std::string window_row;
    // Reads the screen at the wait after the save. If the block was refused, that is the failure
    // window's wait, and the x below answers it.
    sim::between_keys([&] { window_row = row_text(6, 10, 38); });
    sim::press(key(0x2D, 'x'));
    sim::press(fixture::key_escape);
    run_session();

    if (c.complex_at_save) {
        EXPECT_EQ(window_row, too_complex_row);
        // A refused save leaves things as they were: no file appears, and an existing one keeps
        // its content.
        EXPECT_EQ(std::filesystem::exists(host("SNAP00.ANS")), c.file_exists);
        if (c.file_exists) {
            EXPECT_EQ(read_host_file("SNAP00.ANS"), old_content);
        }
        return;
    }
    EXPECT_NE(window_row, too_complex_row);
    // Encodes the final screen once more to get the expected bytes. It must come after the
    // session, because the encoder fills the work buffer and output_sizes.ansi, which the session
    // uses as well. False means that the block was not too complex.
    ASSERT_FALSE(encode_ansi());
    // An append is expected behind the old four bytes; a new file holds the encoding alone.
    Bytes expected = c.answer == key_a ? old_content : Bytes{};
    expected.insert(expected.end(), work_buffer(), work_buffer() + output_sizes.ansi);
    EXPECT_EQ(read_host_file("SNAP00.ANS"), expected);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Saves, AnsiSaveOverAChangingScreen,
    testing::Values(ChangingScreenCase{"complex_new_file", true, false, 0},
                    ChangingScreenCase{"complex_append", true, true, key_a},
                    ChangingScreenCase{"complex_overwrite", true, true, key_o},
                    ChangingScreenCase{"simple_new_file", false, false, 0},
                    ChangingScreenCase{"simple_append", false, true, key_a}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Saving, PathTooLongForTheWorkAreaIsRefused) {
    // With the backslash, LONGNAME and .CMP the path comes to 54 + 13 = 67 characters and a
    // terminating zero. It has to be refused before it is written anywhere.
    copy_text(settings.output_directory, "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFF");
    copy_text(settings.forename, "LONGNAME");
    const SettingsBlock before = settings;
    stop_at_the_next_key({key_1});
    expect_save_failure_window();
    // The hotkeys are compared to show that no part of the long path was written over them.
    EXPECT_EQ(settings.active_hotkey.scan_code, before.active_hotkey.scan_code);
    EXPECT_EQ(settings.shown_hotkey.scan_code, before.shown_hotkey.scan_code);
}

struct PathCase {
    const char* directory;
    const char* forename;
    const char* file;  // on the host, under drive C:'s root
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.directory << " + " << c.forename; }

class OutputPaths : public Saving, public testing::WithParamInterface<PathCase> {};

TEST_P(OutputPaths, JoinDirectoryAndForename) {
    // Needed by the cases that save into UTILS, since a missing directory makes a save fail.
    std::filesystem::create_directories(host("UTILS"));
    copy_text(settings.output_directory, GetParam().directory);
    copy_text(settings.forename, GetParam().forename);
    save_with({key_1});
    EXPECT_EQ(read_host_file(GetParam().file), worked_example_cmp);
}

INSTANTIATE_TEST_SUITE_P(Paths, OutputPaths,
                         testing::Values(PathCase{"C:\\UTILS", "SNAP00", "UTILS/SNAP00.CMP"},
                                         PathCase{"C:\\UTILS\\", "SNAP00", "UTILS/SNAP00.CMP"},
                                         PathCase{"C:\\", "SNAP00", "SNAP00.CMP"},
                                         PathCase{"", "SNAP00", "SNAP00.CMP"},
                                         PathCase{"C:", "AB.X", "AB.CMP"},
                                         PathCase{"UTILS", "AB CD", "UTILS/AB.CMP"}));

}  // namespace
