// The field editor: replacing, appending and deleting at the end, the keys it
// ignores, how it ends, and the field and cursor it shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/field_editor.h"
#include "window_fixture.h"

namespace {

using fixture::press_script;

constexpr uint8_t field_row = 3, field_column = 10;
constexpr uint16_t field = screen_offset(field_row, field_column);

class FieldEditor : public fixture::PromptTest {
protected:
    char buffer[64] = {};

    EditResult edit(const char* initial, uint8_t longest = 8) {
        std::strcpy(buffer, initial);
        return field_editor(buffer, field, longest, "");
    }
    // Edits until the keys run out, to look at the field while the editor waits.
    void edit_until_out_of_keys(const char* initial, uint8_t longest = 8) {
        std::strcpy(buffer, initial);
        EXPECT_THROW(field_editor(buffer, field, longest, ""), sim::OutOfKeys);
    }
};

struct EditCase {
    const char* initial;
    const char* script;
    const char* expected;
    EditResult result;
};

const EditCase edit_cases[] = {
    {"SNAP00", "x\r", "X", EditResult::accepted},              // the first character replaces the text
    {"SNAP00", "\b\b7\r", "SNAP07", EditResult::accepted},     // the first Backspace only moves to the end
    {"SNAP00", "\bq\r", "SNAP00Q", EditResult::accepted},      // after it, typing appends
    {"SNAP00", "\r", "SNAP00", EditResult::accepted},
    {"", "abcdefghi\r", "ABCDEFGH", EditResult::accepted},     // the 9th character is ignored
    {"", "abcdefghi\bz\r", "ABCDEFGZ", EditResult::accepted},  // and deleting still works at the end
    {"", "a b.#\x84\r", "A B.#\x84", EditResult::accepted},    // only a to z change
    {"", "\b\b\r", "", EditResult::accepted},                  // Backspace on an empty text
    {"AB", "\b\b\b\b\b\r", "", EditResult::accepted},          // down to empty and no further
    {"SNAP00", "xy\x1b", "XY", EditResult::aborted},           // Esc keeps what was typed
    {"SNAP00", "\x1b", "SNAP00", EditResult::aborted},
};

TEST_F(FieldEditor, EditsTheTextAtItsEnd) {
    for (const EditCase& c : edit_cases) {
        SCOPED_TRACE(testing::Message() << c.initial << " with " << testing::PrintToString(std::string(c.script)));
        sim::devices().keys.clear();
        press_script(c.script);
        EXPECT_EQ(edit(c.initial), c.result);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(keys_left(), 0u);
    }
}

TEST_F(FieldEditor, ReturnIsTheCharacterCode) {
    for (uint16_t keystroke : {uint16_t(0x1C0D), uint16_t(0xE00D), uint16_t(0x320D)}) {  // Return, keypad Enter, Ctrl+M
        SCOPED_TRACE(keystroke);
        sim::press(keystroke);
        EXPECT_EQ(edit("AB"), EditResult::accepted);
        EXPECT_STREQ(buffer, "AB");
    }
}

TEST_F(FieldEditor, KeysWithoutACharacterAreIgnoredAndDoNotStartTheEdit) {
    // Tab, Up, F1, Ctrl+A, Delete: the text stays, and the first character still replaces it.
    for (uint16_t keystroke : {0x0F09, 0x4800, 0x3B00, 0x1E01, 0x5300}) sim::press(keystroke);
    press_script("x\r");
    EXPECT_EQ(edit("SNAP00"), EditResult::accepted);
    EXPECT_STREQ(buffer, "X");
}

TEST_F(FieldEditor, LeftDeletesLikeBackspaceEvenWithACharacter) {
    sim::press(fixture::key_left);
    sim::press(0x4B34);  // the keypad's 4 with Num Lock on
    press_script("\r");
    EXPECT_EQ(edit("SNAP00"), EditResult::accepted);
    EXPECT_STREQ(buffer, "SNAP0");
}

TEST_F(FieldEditor, FieldIsBlankedToItsLengthInEntry4) {
    press_script("\b\b");
    edit_until_out_of_keys("SNAP00");
    EXPECT_EQ(fixture::cell_picture(field_row, field_column - 1, 1, 10), std::vector<std::string>{".SNAP0   ."});
    EXPECT_EQ(fixture::entry_picture(field_row, field_column - 1, 1, 10), std::vector<std::string>{".44444444."});
}

struct CursorCase {
    const char* initial;
    const char* script;
    uint8_t row, column;
};

const CursorCase cursor_cases[] = {
    {"SNAP00", "", field_row, field_column},        // on the first cell until the first edit
    {"SNAP00", "\b", field_row, field_column + 6},  // then just after the text
    {"SNAP00", "x", field_row, field_column + 1},
    {"", "abcdefgh", field_row, field_column + 8},  // a full field: the cell after it
    {"", "\b", field_row, field_column},
};

TEST_F(FieldEditor, EditCursorStandsWhereTheNextCharacterGoes) {
    for (const CursorCase& c : cursor_cases) {
        SCOPED_TRACE(testing::Message() << c.initial << " with " << testing::PrintToString(std::string(c.script)));
        sim::devices().keys.clear();
        press_script(c.script);
        edit_until_out_of_keys(c.initial);
        EXPECT_TRUE(edit_cursor_shown());
        EXPECT_EQ(cursor().row, c.row);
        EXPECT_EQ(cursor().column, c.column);
    }
}

TEST_F(FieldEditor, CursorGoesToTheActivePageAndOnByCellIndex) {
    sim::devices().active_page = 2;
    press_script("\b");
    std::strcpy(buffer, "ABCDE");
    EXPECT_THROW(field_editor(buffer, screen_offset(4, 77), 8, ""), sim::OutOfKeys);
    EXPECT_EQ(sim::devices().cursor[2].row, 5);
    EXPECT_EQ(sim::devices().cursor[2].column, 2);
}

TEST_F(FieldEditor, EscHidesTheCursorAndReturnLeavesIt) {
    press_script("\x1b");
    edit("AB");
    EXPECT_TRUE(cursor_hidden());
    press_script("\r");
    edit("AB");
    EXPECT_TRUE(edit_cursor_shown());
}

TEST_F(FieldEditor, RefusedCharactersBeepAndAreNotTaken) {
    press_script("a*b?\r");
    std::strcpy(buffer, "X");
    EXPECT_EQ(field_editor(buffer, field, 8, "*?"), EditResult::accepted);
    EXPECT_STREQ(buffer, "AB");
    EXPECT_EQ(beeps(), 2u);
}

TEST_F(FieldEditor, F2RunsTheSearchAndEndsTheEditAtOnce) {
    press_script("ab");
    sim::press(fixture::key_f2);
    press_script("x\r");
    EXPECT_EQ(field_editor(settings.forename, field, 8, ""), EditResult::searched);
    EXPECT_STREQ(settings.forename, "AB00");  // searched from the text as typed
    EXPECT_EQ(keys_left(), 2u);
    EXPECT_TRUE(cursor_hidden());
}

}  // namespace
