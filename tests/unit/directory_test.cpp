// The directory prompt and the directory check: the window, accepting only a
// directory that exists, Esc putting back the directory from before D, F2 and
// the hotkey keeping what was typed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/activation.h"
#include "console/platform.h"
#include "files/directory.h"
#include "window_fixture.h"

namespace {

using fixture::cell_picture;
using fixture::entry_picture;
using fixture::press_script;
using Picture = std::vector<std::string>;

// The box lies 4 rows below and 1 column right of the menu position (row 5, column 10).
constexpr uint8_t box_row = 9, box_column = 11;
// The title is in the box's first row, the text field in the second and the help line here, where
// the message about a missing directory replaces it.
constexpr uint8_t help_row = box_row + 2;

const std::string help_line = "|   Esc to quit           RETURN when done       |";
// One digit per cell of help_line: 7 + 19 + 6 + 18 = 50. The 4s fall on Esc and RETURN.
const std::string help_entries = "3333444" + std::string(19, '3') + "444444" + std::string(18, '3');
const std::string no_such_directory_line = "| No such directory      -      press any key    |";

// Runs directory_prompt and directory_check with scripted keys and reads the outcome from
// settings, the screen and the beep count. Where the keys run out while the prompt is waiting, the
// simulation throws OutOfKeys, which leaves the window on the screen for inspection.
class Directory : public fixture::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        // C:\SNAPS is made on the simulated disk, while C:\OLD is just put into the setting, so
        // its return after Esc does not depend on a check.
        make_directory("C:\\SNAPS");
        set_directory("C:\\OLD");
    }
    static void set_directory(const char* directory) { std::strcpy(settings.output_directory, directory); }
    static std::string help_row_cells() { return cell_picture(help_row, box_column, 1, 50)[0]; }
};

TEST_F(Directory, PromptWindow) {
    EXPECT_THROW(directory_prompt(), sim::OutOfKeys);
    const Picture cells = {
        "....................................................",
        ".+---- Enter drive/directory for snapped files ---+.",
        ".| C:\\OLD                                         |.",
        "." + help_line + ".",
        ".+------------------------------------------------+.",
        "....................................................",
    };
    const Picture entries = {
        std::string(52, '.'),
        "." + std::string(50, '3') + ".",
        ".33" + std::string(44, '4') + "3333.",
        "." + help_entries + ".",
        "." + std::string(50, '3') + ".",
        std::string(52, '.'),
    };
    // The picture reaches one cell beyond the box on each side: the dots show that nothing is
    // drawn outside.
    EXPECT_EQ(cell_picture(box_row - 1, box_column - 1, 6, 52), cells);
    EXPECT_EQ(entry_picture(box_row - 1, box_column - 1, 6, 52), entries);
    EXPECT_TRUE(edit_cursor_shown());
    EXPECT_EQ(cursor().row, box_row + 1);
    EXPECT_EQ(cursor().column, box_column + 2);
}

TEST_F(Directory, ReturnOnAnExistingDirectoryAcceptsIt) {
    // The first character replaces the old text, letters are stored in upper case, and \r is the
    // Return that starts the check.
    press_script("c:\\snaps\r");
    EXPECT_EQ(directory_prompt(), MenuEnding::draw_menu);
    EXPECT_STREQ(settings.output_directory, "C:\\SNAPS");
    // The text from before the prompt, which Esc would bring back.
    EXPECT_STREQ(settings.directory_backup, "C:\\OLD");
    EXPECT_STREQ(settings.path_work_area, "C:\\SNAPS\\*.*");
    EXPECT_EQ(beeps(), 0u);
    EXPECT_TRUE(cursor_hidden());
}

TEST_F(Directory, WildcardsAreNotTaken) {
    press_script("c:\\sn*a?ps\r");
    EXPECT_EQ(directory_prompt(), MenuEnding::draw_menu);
    EXPECT_STREQ(settings.output_directory, "C:\\SNAPS");
    // One beep for the asterisk and one for the question mark; the directory itself passes.
    EXPECT_EQ(beeps(), 2u);
}

TEST_F(Directory, MissingDirectoryIsReportedOnTheHelpLine) {
    // No key follows Return, so the run stops while the message waits for one.
    press_script("C:\\NOWHERE\r");
    EXPECT_THROW(directory_prompt(), sim::OutOfKeys);
    EXPECT_EQ(help_row_cells(), no_such_directory_line);
    EXPECT_EQ(entry_picture(help_row, box_column, 1, 50)[0], std::string(50, '3'));
    EXPECT_EQ(beeps(), 1u);
    EXPECT_TRUE(cursor_hidden());
    EXPECT_STREQ(settings.output_directory, "C:\\NOWHERE");
}

TEST_F(Directory, AfterTheMessageAFreshPromptShowsTheRejectedText) {
    // The space is the key the message waits for and is not typed into the field, so the rejected
    // text is shown unchanged.
    press_script("C:\\NOWHERE\r ");
    EXPECT_THROW(directory_prompt(), sim::OutOfKeys);
    EXPECT_EQ(help_row_cells(), help_line);
    EXPECT_EQ(cell_picture(box_row + 1, box_column + 2, 1, 11)[0], "C:\\NOWHERE ");
    EXPECT_TRUE(edit_cursor_shown());
    EXPECT_EQ(cursor().column, box_column + 2);  // the first character typed replaces the text
}

struct PromptCase {
    const char* script;
    const char* directory;
    unsigned beeps;
};

// Two failures in a row still lead back to C:\OLD, so the backup must not be renewed when the
// prompt opens again. The seventh backspace finds the six characters of C:\OLD already gone and
// gives no beep.
const PromptCase prompt_cases[] = {
    {"C:\\NOWHERE\r c:\\snaps\r", "C:\\SNAPS", 1},  // typing replaces the rejected text
    {"C:\\NOWHERE\r \x1b", "C:\\OLD", 1},           // Esc brings back the directory from before D
    {"C:\\NOWHERE\r C:\\NOPE\r \x1b", "C:\\OLD", 2},
    {"c:\\snaps\x1b", "C:\\OLD", 0},
    {"\b\b\b\b\b\b\b\r", "", 0},                    // an empty text checks the root of the current drive
    {"c:\\snaps\\\r", "C:\\SNAPS\\", 0},            // kept as typed
};

TEST_F(Directory, PromptLoopsUntilTheDirectoryPassesOrEsc) {
    for (const PromptCase& c : prompt_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.script)));
        set_directory("C:\\OLD");
        sim::devices().beeps = 0;
        press_script(c.script);
        EXPECT_EQ(directory_prompt(), MenuEnding::draw_menu);
        EXPECT_STREQ(settings.output_directory, c.directory);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(Directory, ReturnAloneChecksTheDirectoryInForceAgain) {
    set_directory("C:\\SNAPS");
    press_script("\r");
    directory_prompt();
    EXPECT_STREQ(settings.output_directory, "C:\\SNAPS");
    EXPECT_EQ(beeps(), 0u);

    // The same text fails once the directory is gone, so the prompt does not rely on the earlier
    // result.
    std::filesystem::remove_all(sim::host_path("C:\\SNAPS"));
    press_script("\r");
    EXPECT_THROW(directory_prompt(), sim::OutOfKeys);
    EXPECT_EQ(help_row_cells(), no_such_directory_line);
}

TEST_F(Directory, The45thCharacterIsIgnored) {
    // 3 + 41 = 44 characters fill the field; E and F are dropped.
    const std::string typed = "C:\\" + std::string(41, 'D');
    press_script(typed + "EF");
    EXPECT_THROW(directory_prompt(), sim::OutOfKeys);
    EXPECT_EQ(std::string(settings.output_directory), typed);
    EXPECT_EQ(cursor().column, box_column + 2 + 44);
}

TEST_F(Directory, F2SearchesInTheTypedDirectoryAndKeepsIt) {
    // With number 00 taken, the search gives REPORT01.
    make_file("C:\\SNAPS\\REPORT00.CMP");
    std::strcpy(settings.forename, "REPORT");
    press_script("c:\\snaps");
    sim::press(fixture::key_f2);
    press_script("\x1b");
    EXPECT_EQ(directory_prompt(), MenuEnding::draw_menu);
    EXPECT_STREQ(settings.output_directory, "C:\\SNAPS");
    EXPECT_STREQ(settings.forename, "REPORT01");
    // Esc is still unread, so F2 by itself ended the prompt.
    EXPECT_EQ(keys_left(), 1u);
}

TEST_F(Directory, F2KeepsEvenADirectoryThatDoesNotExist) {
    press_script("c:\\nowhere");
    sim::press(fixture::key_f2);
    directory_prompt();
    EXPECT_STREQ(settings.output_directory, "C:\\NOWHERE");
    EXPECT_EQ(beeps(), 0u);
}

TEST_F(Directory, HotkeyEndsTheSessionAndKeepsTheTypedText) {
    const std::vector<uint8_t> before = screen();
    press_script("c:\\new");
    sim::press_hotkey();
    run_session_body([] { directory_prompt(); });
    EXPECT_STREQ(settings.output_directory, "C:\\NEW");
    EXPECT_EQ(screen(), before);  // the menu area under the window is put back
    EXPECT_EQ(popup_request, 0);
}

struct CheckCase {
    const char* directory;
    bool found;
    const char* pattern;
};

const CheckCase check_cases[] = {
    {"C:\\SNAPS", true, "C:\\SNAPS\\*.*"},
    {"C:\\SNAPS\\", true, "C:\\SNAPS\\*.*"},                     // the backslash is not doubled
    {"C:\\EMPTY", true, "C:\\EMPTY\\*.*"},                       // an empty subdirectory still holds "." and ".."
    {"C:\\", true, "C:\\*.*"},
    {"", true, "\\*.*"},                                         // the root of the current drive
    {"SUB", true, "SUB\\*.*"},                                   // relative to the current directory
    {"C:\\NOWHERE", false, "C:\\NOWHERE\\*.*"},
    {"C:\\SNAPS\\NOTE.TXT", false, "C:\\SNAPS\\NOTE.TXT\\*.*"},  // a file is no directory
    {"A:\\", false, "A:\\*.*"},                                  // no such drive
};

TEST_F(Directory, CheckFindsAnyEntryOfTheDirectory) {
    make_directory("C:\\EMPTY");
    make_directory("C:\\SNAPS\\SUB");
    make_file("C:\\SNAPS\\NOTE.TXT");
    // Lets SUB resolve to C:\SNAPS\SUB, created above.
    sim::set_current_directory("C:\\SNAPS");
    for (const CheckCase& c : check_cases) {
        SCOPED_TRACE(c.directory);
        set_directory(c.directory);
        sim::devices().beeps = 0;
        // Points the transfer area elsewhere first, so the checks below show that directory_check
        // sets it to offset 80h of the program's own segment, its default place under DOS.
        sim::devices().dta = {0x100, 0x2000};
        // One spare key tells the outcomes apart: the message of a failed check takes it, a
        // successful check leaves it.
        sim::press(fixture::key_escape);
        EXPECT_EQ(directory_check(), c.found);
        EXPECT_STREQ(settings.path_work_area, c.pattern);
        EXPECT_EQ(beeps(), c.found ? 0u : 1u);
        EXPECT_EQ(keys_left(), c.found ? 1u : 0u);
        EXPECT_EQ(sim::devices().dta.offset, 0x80);
        EXPECT_EQ(sim::devices().dta.segment, pc::own_segment());
        sim::devices().keys.clear();
    }
}

TEST_F(Directory, EmptyRootFailsTheCheck) {
    // A root directory has no "." and "..", so without C:\SNAPS the search finds no entry, and the
    // root fails like a missing directory.
    std::filesystem::remove_all(sim::host_path("C:\\SNAPS"));
    set_directory("C:\\");
    sim::press(fixture::key_escape);
    EXPECT_FALSE(directory_check());
    // No prompt has drawn a box here, so the 43 cells of the message stand between dots of the
    // background.
    EXPECT_EQ(help_row_cells(), ".." + no_such_directory_line.substr(2, 43) + ".....");
}

}  // namespace
