// The text-screen primitives: frames, window texts, lists, numbers, saved rectangles.
#include <gtest/gtest.h>

#include "console/saved_rectangle.h"
#include "console/settings_block.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "screen_fixture.h"
#include "window_text.h"

namespace {

using fixture::attribute_at;
using fixture::character_at;
using fixture::row_text;

// Fills the screen with dots, so an untouched cell is easy to tell from a drawn blank. The four
// scheme entries get different attributes, so a cell's attribute names the entry that drew it.
class TextScreen : public testing::Test {
protected:
    void SetUp() override {
        fixture::fill_screen('.', 0x07);
        const uint8_t test_scheme[4] = {0x11, 0x22, 0x33, 0x44};
        for (int i = 0; i < 4; ++i) settings.colour_scheme[i] = test_scheme[i];
    }
};

TEST_F(TextScreen, FramesInBothStyles) {
    const uint16_t text = draw_frame(screen_offset(2, 3), 3, 1, 0x1F, FrameStyle::single);
    // The corner is at column 3 and the returned place is one row down and two columns right,
    // which leaves one blank column between the border and the text.
    EXPECT_EQ(text, screen_offset(3, 5));
    EXPECT_EQ(row_text(2, 2, 7), ".\xDA\xC4\xC4\xC4\xBF.");
    EXPECT_EQ(row_text(3, 2, 7), ".\xB3   \xB3.");
    EXPECT_EQ(row_text(4, 2, 7), ".\xC0\xC4\xC4\xC4\xD9.");
    for (uint8_t column = 3; column <= 7; ++column) EXPECT_EQ(attribute_at(3, column), 0x1F);
    EXPECT_EQ(attribute_at(3, 8), 0x07);

    draw_frame(screen_offset(10, 0), 2, 2, 0x70, FrameStyle::doubled);
    EXPECT_EQ(row_text(10, 0, 4), "\xC9\xCD\xCD\xBB");
    EXPECT_EQ(row_text(11, 0, 4), "\xBA  \xBA");
    EXPECT_EQ(row_text(12, 0, 4), "\xBA  \xBA");
    EXPECT_EQ(row_text(13, 0, 5), "\xC8\xCD\xCD\xBC.");
}

TEST_F(TextScreen, FrameOfWidthZeroIsCornersAndSides) {
    draw_frame(screen_offset(0, 0), 0, 1, 0x07, FrameStyle::single);
    EXPECT_EQ(row_text(0, 0, 3), "\xDA\xBF.");
    EXPECT_EQ(row_text(1, 0, 3), "\xB3\xB3.");
    EXPECT_EQ(row_text(2, 0, 3), "\xC0\xD9.");
}

// The codes switch the attribute and take no cell, so four letters end at column 4. The text stops
// at the terminator, and drawn_text keeps the last attribute and the place just after that
// terminator.
TEST_F(TextScreen, TextSwitchesSchemeEntriesByItsCodes) {
    const char text[] = "a" SCHEME_2 "b" SCHEME_4 "cd\0after";
    const uint16_t end = draw_text(screen_offset(1, 0), 0x5A, text);
    EXPECT_EQ(row_text(1, 0, 5), "abcd.");
    EXPECT_EQ(attribute_at(1, 0), 0x5A);
    EXPECT_EQ(attribute_at(1, 1), 0x22);
    EXPECT_EQ(attribute_at(1, 2), 0x44);
    EXPECT_EQ(end, screen_offset(1, 4));
    EXPECT_EQ(drawn_text.attribute, 0x44);
    EXPECT_STREQ(drawn_text.next, "after");
}

TEST_F(TextScreen, TextOfCodesOnlyDrawsNothing) {
    const char text[] = SCHEME_1 SCHEME_3;
    const uint16_t end = draw_text(screen_offset(5, 5), 0x07, text);
    EXPECT_EQ(end, screen_offset(5, 5));
    EXPECT_EQ(drawn_text.attribute, 0x33);
    EXPECT_EQ(row_text(5, 5, 1), ".");
}

// When the limit stops the drawing, next points at the first character not drawn and not past the
// terminator. Here that is E, character 38 of 40.
TEST_F(TextScreen, LimitCutsAValueToItsField) {
    const std::string directory = "C:\\" + std::string(35, 'D') + "EF";
    ASSERT_EQ(directory.size(), 40u);
    draw_text(screen_offset(0, 0), 0x07, directory.c_str(), 38);
    EXPECT_EQ(row_text(0, 0, 40), directory.substr(0, 38) + "..");
    EXPECT_EQ(drawn_text.next, directory.c_str() + 38);
    EXPECT_EQ(*drawn_text.next, 'E');
}

// A carriage return starts a new row just as a terminator does, and an empty text ends the list.
// That empty text is the zero at index 8, so next is index 9, the zero the compiler adds to the
// literal.
TEST_F(TextScreen, CarriageReturnEndsATextOfAList) {
    const char list[] = "one\rtwo\0\0";
    const uint16_t end = draw_text_list(screen_offset(3, 1), 0x07, list);
    EXPECT_EQ(row_text(3, 1, 4), "one.");
    EXPECT_EQ(row_text(4, 1, 4), "two.");
    EXPECT_EQ(end, screen_offset(5, 1));
    EXPECT_EQ(drawn_text.next, list + sizeof list - 1);
}

// The code in the first text changes only that text. The second starts again from 0x66.
TEST_F(TextScreen, EachTextOfAListStartsInTheGivenAttribute) {
    const char list[] = SCHEME_2 "x\0y\0\0";
    draw_text_list(screen_offset(0, 0), 0x66, list);
    EXPECT_EQ(attribute_at(0, 0), 0x22);
    EXPECT_EQ(attribute_at(1, 0), 0x66);
}

TEST_F(TextScreen, EmptyListDrawsNothing) {
    const char list[] = "";
    const uint16_t end = draw_text_list(screen_offset(7, 7), 0x07, list);
    EXPECT_EQ(end, screen_offset(7, 7));
    // The list's single zero is itself the empty text that ends it, so next moves past that one
    // byte.
    EXPECT_EQ(drawn_text.next, list + 1);
}

TEST_F(TextScreen, NumbersAreRightAlignedWithoutFilling) {
    number_attribute = 0x4E;
    // The given cell takes the last digit, and the others go to its left.
    draw_number(screen_offset(0, 10), 0);
    EXPECT_EQ(row_text(0, 9, 3), ".0.");
    draw_number(screen_offset(1, 10), 65535);
    EXPECT_EQ(row_text(1, 5, 7), ".65535.");
    EXPECT_EQ(attribute_at(1, 6), 0x4E);
    // Only the two cells of 42 are written, so 655 stays in front of it. A caller that draws a
    // shorter number over a longer one has to clear the field first.
    draw_number(screen_offset(1, 10), 42);
    EXPECT_EQ(row_text(1, 5, 7), ".65542.");
}

TEST_F(TextScreen, RestoringTwicePutsTheSameCellsBack) {
    fixture::put_text(10, 20, "under", 0x1E);
    save_rectangle(screen_offset(10, 19), 2, 7);
    // Width 5 and no inner rows give a frame of two rows by seven columns, exactly the saved
    // rectangle.
    draw_frame(screen_offset(10, 19), 5, 0, 0x70, FrameStyle::single);
    restore_rectangle();
    EXPECT_EQ(row_text(10, 19, 7), ".under.");
    EXPECT_EQ(attribute_at(10, 20), 0x1E);
    // Row 11 is drawn over again after the first restore, and the second restore still repairs it,
    // so restoring does not use up the saved cells.
    draw_text(screen_offset(11, 19), 0x70, "xxxxxxx");
    restore_rectangle();
    EXPECT_EQ(row_text(11, 19, 7), ".......");
    EXPECT_EQ(row_text(10, 19, 7), ".under.");
}

}  // namespace
