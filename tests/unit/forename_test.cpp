// The forename prompt and the unused-name search: the window, what the prompt
// leaves in the forename, the counting, and the search that finds no free name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/platform.h"
#include "files/forename.h"
#include "window_fixture.h"

namespace {

using fixture::cell_picture;
using fixture::entry_picture;
using fixture::press_script;
using Picture = std::vector<std::string>;

class Forename : public fixture::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        make_directory("C:\\SNAPS");
        std::strcpy(settings.output_directory, "C:\\SNAPS");
    }
    static void set_forename(const char* name) { std::strcpy(settings.forename, name); }
};

// The prompt with one cell of the menu's screen around it: the box lies 4 rows
// below and 13 columns right of the menu position (row 5, column 10).
TEST_F(Forename, PromptWindow) {
    press_script("\x1b");
    EXPECT_TRUE(forename_prompt());
    const Picture cells = {
        "...........................",
        ".+--- SELECT FORENAME ---+.",
        ".|        SNAP00         |.",
        ".| F2 for an unused name |.",
        ".|  RETURN when done     |.",
        ".+-----------------------+.",
        "...........................",
    };
    const Picture entries = {
        "...........................",
        ".3333333333333333333333333.",
        ".3333333334444444433333333.",
        ".3344333333333333333333333.",
        ".3334444443333333333333333.",
        ".3333333333333333333333333.",
        "...........................",
    };
    EXPECT_EQ(cell_picture(8, 22, 7, 27), cells);
    EXPECT_EQ(entry_picture(8, 22, 7, 27), entries);
}

TEST_F(Forename, PromptFieldTakesTheCursor) {
    EXPECT_THROW(forename_prompt(), sim::OutOfKeys);
    EXPECT_TRUE(edit_cursor_shown());
    EXPECT_EQ(cursor().row, 10);
    EXPECT_EQ(cursor().column, 32);
}

struct PromptCase {
    const char* script;
    const char* forename;
};

const PromptCase prompt_cases[] = {
    {"x\r", "X"},
    {"\b\b7\r", "SNAP07"},
    {"abcdefghi\r", "ABCDEFGH"},
    {"ab cd\r", "AB"},  // a blank is kept while editing and cuts the name at the end
    {"a.b\r", "A"},
    {"xy\x1b", "XY"},   // Esc does not undo
    {"ab cd\x1b", "AB"},
    {"\x1b", "SNAP00"},
    // Characters DOS refuses in a file name are not taken; a blank and "." are.
    {"a*?\"/\\[]:|<>+=;,b\r", "AB"},
    // Nothing before the first "." or blank keeps the forename from before.
    {"\b\b\b\b\b\b\b\r", "SNAP00"},
    {".cm\r", "SNAP00"},
    {" x\r", "SNAP00"},
    {"\b\b\b\b\b\b\b\x1b", "SNAP00"},
};

TEST_F(Forename, PromptLeavesTheEditedForename) {
    for (const PromptCase& c : prompt_cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.script)));
        set_forename("SNAP00");
        press_script(c.script);
        EXPECT_EQ(forename_command(), MenuEnding::draw_menu);
        EXPECT_STREQ(settings.forename, c.forename);
        EXPECT_TRUE(cursor_hidden());
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(Forename, PromptBeepsAtEachRefusedCharacter) {
    press_script("*?\"/\\[]:|<>+=;,. \r");
    EXPECT_TRUE(forename_prompt());
    EXPECT_EQ(beeps(), 15u);
    EXPECT_STREQ(settings.forename, "SNAP00");
}

// The search takes the name part only: a "." is neither counted nor a wildcard.
TEST_F(Forename, F2InThePromptSearchesFromTheNameBeforeItsDot) {
    make_file("C:\\SNAPS\\1.CMP");
    make_file("C:\\SNAPS\\X.CMP");
    press_script("1.cm");
    sim::press(fixture::key_f2);
    EXPECT_FALSE(forename_prompt());
    EXPECT_STREQ(settings.forename, "2");
}

TEST_F(Forename, F2InThePromptSearchesFromTheTypedTextAndAbandonsIt) {
    make_file("C:\\SNAPS\\REP00.CMP");
    press_script("rep");
    sim::press(fixture::key_f2);
    press_script("\r");
    EXPECT_FALSE(forename_prompt());
    EXPECT_STREQ(settings.forename, "REP01");
    EXPECT_EQ(keys_left(), 1u);
}

TEST_F(Forename, F2OnAnEmptiedFieldKeepsTheOldForename) {
    press_script("\b\b\b\b\b\b\b");  // the first only marks the field edited
    sim::press(fixture::key_f2);
    EXPECT_FALSE(forename_prompt());
    EXPECT_STREQ(settings.forename, "SNAP00");
}

struct SearchCase {
    const char* forename;
    std::vector<const char*> taken;  // files in C:\SNAPS
    const char* found;
};

const SearchCase search_cases[] = {
    {"SNAP00", {}, "SNAP00"},
    {"SNAP00", {"SNAP00.CMP", "SNAP01.COM"}, "SNAP02"},
    {"SNAP09", {"SNAP09.ASC"}, "SNAP10"},
    {"SNAP99", {"SNAP99.ANS"}, "SNA000"},
    {"REPORT", {}, "REPORT00"},
    {"MYSCREEN", {}, "MYSCRE00"},
    {"AB", {}, "AB00"},
    {"AB", {"AB00.CMP"}, "AB01"},
    {"FILE7", {}, "FILE7"},
    {"FILE9", {"FILE9.CMP"}, "FIL00"},
    {"SNAP0001", {}, "SNAP00"},
    {"AB CD", {}, "AB00"},               // kept up to the first blank
    {"AB.CD", {"AB00.CMP"}, "AB01"},     // and up to the first "."
    {"", {}, ""},
    {"99", {"99.CMP", "00.CMP"}, "01"},  // a carry out of the first character is dropped
    // Counting steps over the characters that a file name cannot hold.
    {"A)", {"A).CMP"}, "A-"},
    {"A!", {"A!.CMP"}, "A#"},
};

TEST_F(Forename, SearchCountsUpToAFreeName) {
    for (const SearchCase& c : search_cases) {
        SCOPED_TRACE(c.forename);
        std::filesystem::remove_all(sim::host_path("C:\\SNAPS"));
        make_directory("C:\\SNAPS");
        for (const char* name : c.taken) make_file(std::string("C:\\SNAPS\\") + name);
        set_forename(c.forename);
        sim::devices().dta = {0x100, 0x2000};
        EXPECT_EQ(unused_name_search(), MenuEnding::draw_menu);
        EXPECT_STREQ(settings.forename, c.found);
        EXPECT_EQ(beeps(), 0u);
        EXPECT_TRUE(cursor_hidden());
        EXPECT_EQ(sim::devices().dta.offset, 0x80);
        EXPECT_EQ(sim::devices().dta.segment, pc::own_segment());
    }
}

TEST_F(Forename, SearchCountsOnlyTheOutputDirectory) {
    make_file("C:\\SNAP00.CMP");
    unused_name_search();
    EXPECT_STREQ(settings.forename, "SNAP00");
}

TEST_F(Forename, SearchInAMissingDirectoryFindsTheShapedNameUnused) {
    std::strcpy(settings.output_directory, "C:\\NOWHERE");
    set_forename("REPORT");
    unused_name_search();
    EXPECT_STREQ(settings.forename, "REPORT00");
}

// The message window on the menu's corner, with " press any key" below it.
const Picture no_unused_name_cells = {
    "#==================================================#",
    "H  No unused name for this forename                H",
    "#= ================================================#",
    ".. press any key....................................",
};
const Picture no_unused_name_entries = {
    std::string(52, '1'),
    std::string(52, '1'),
    std::string(52, '1'),
    ".." + std::string(14, '1') + std::string(36, '.'),
};

struct ExhaustedCase {
    const char* forename;
    std::vector<std::string> taken;
};

std::vector<std::string> digit_names(int digits) {
    std::vector<std::string> names;
    for (int n = 0, end = digits == 1 ? 10 : 100; n < end; ++n) {
        std::string name = std::to_string(n);
        names.push_back(std::string(size_t(digits) - name.size(), '0') + name + ".CMP");
    }
    return names;
}

std::vector<std::string> plus(std::vector<std::string> names, const std::string& name) {
    names.push_back(name);
    return names;
}

TEST_F(Forename, SearchWithEveryNameTakenSaysSoAndKeepsTheForename) {
    const ExhaustedCase cases[] = {
        {"7", digit_names(1)},                  // counts round to the name it started from
        {"7 X", digit_names(1)},                // the forename from before its shaping
        {"A9", plus(digit_names(2), "A9.CMP")}, // A9 turns into 00, then the digit names come round
    };
    for (const ExhaustedCase& c : cases) {
        SCOPED_TRACE(c.forename);
        std::filesystem::remove_all(sim::host_path("C:\\SNAPS"));
        make_directory("C:\\SNAPS");
        for (const std::string& name : c.taken) make_file("C:\\SNAPS\\" + name);
        sim::devices().beeps = 0;
        set_forename(c.forename);
        sim::press(fixture::key_escape);
        EXPECT_EQ(unused_name_search(), MenuEnding::draw_menu);
        EXPECT_STREQ(settings.forename, c.forename);
        EXPECT_EQ(cell_picture(5, 10, 4, 52), no_unused_name_cells);
        EXPECT_EQ(entry_picture(5, 10, 4, 52), no_unused_name_entries);
        EXPECT_EQ(beeps(), 1u);
        EXPECT_EQ(keys_left(), 0u);
    }
}

// The window's key is read straight from the BIOS: a hotkey pressed now waits for
// the next key wait.
TEST_F(Forename, NoUnusedNameWindowReadsItsKeyWithoutTheKeyWait) {
    for (const std::string& name : digit_names(1)) make_file("C:\\SNAPS\\" + name);
    set_forename("5");
    sim::press_hotkey();
    sim::press(fixture::key_escape);
    unused_name_search();
    EXPECT_EQ(popup_request, 1);
    EXPECT_EQ(sim::devices().idle_calls, 0u);
}

}  // namespace
