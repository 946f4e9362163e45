// The ANSI encoder: attribute sequences from the terminal model, positions, the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/work_areas.h"
#include "encoders/ansi_form.h"
#include "encoders/output_sizes.h"
#include "screen_fixture.h"

namespace {

// Encodes small blocks of a prepared screen and compares the complete output byte for byte, or its
// length where the text would be long. An expected form is the opening, then for each row a cursor
// position, the cells with their attribute sequences, and the row end. Tests share the global
// snap_block, work_buffer and output_sizes, so the screen and block must be set before encoding.
const std::string opening = "\x1b[3B\x1b[3A\x1b[s\x1b[=7l\r\n";
const std::string row_end = "\x1b[u\r\n";

// The length comes from output_sizes.ansi, which the encoder has just set, because the form can
// itself contain zero bytes.
std::string ansi_form() {
    EXPECT_FALSE(encode_ansi());
    return std::string(reinterpret_cast<const char*>(work_buffer()), output_sizes.ansi);
}

TEST(AnsiForm, WorkedExample) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_text(0, 0, "abc", 0x07);
    snap_block = {0, 0, 0, 2};
    const std::string expected = opening + "\x1b[01;01H" + "\x1b[37m" + "abc" + row_end;
    // 18 bytes of opening, 8 of position, 5 of colour, 3 characters and 5 of row end make 39.
    EXPECT_EQ(expected.size(), 39u);
    EXPECT_EQ(ansi_form(), expected);
}

struct SequenceCase {
    const char* name;
    std::vector<uint8_t> attributes;  // of consecutive cells A, B, C...
    std::string sequences;            // what stands between the position and the row end
};

// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class AnsiSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(AnsiSequences, FollowTheTerminalModel) {
    const SequenceCase& c = GetParam();
    fixture::fill_screen(' ', 0x07);
    for (size_t i = 0; i < c.attributes.size(); ++i) fixture::put_cell(0, uint8_t(i), uint8_t('A' + i), c.attributes[i]);
    // The block is exactly as wide as the case, so a case needs at least one attribute; with none,
    // the right column would wrap to 255.
    snap_block = {0, 0, 0, uint8_t(c.attributes.size() - 1)};
    EXPECT_EQ(ansi_form(), opening + "\x1b[01;01H" + c.sequences + row_end);
}

// Bit 3 of an attribute gives code 01 and bit 7 code 05; the colours are renumbered, so 03h
// becomes 36 and 05h becomes 35. Bold can only be switched off by a full reset. From 0Fh to C3h,
// 05 turns blink on, 00 drops bold and blink together, 05 sets blink again, and 36 and 41 give the
// colours. A black background needs no code at the start or after a reset.
INSTANTIATE_TEST_SUITE_P(
    Cells, AnsiSequences,
    testing::Values(SequenceCase{"white_then_yellow_on_blue", {0x07, 0x1E}, "\x1b[37mA\x1b[01;33;44mB"},
                    SequenceCase{"black_on_black_first", {0x00, 0x00}, "\x1b[30mAB"},
                    SequenceCase{"first_cell_black_on_grey", {0x70}, "\x1b[30;47mA"},
                    SequenceCase{"white_first", {0x07}, "\x1b[37mA"},
                    SequenceCase{"bold_off_resets", {0x0F, 0x70}, "\x1b[01;37mA\x1b[00;30;47mB"},
                    SequenceCase{"bold_off_with_blink_on", {0x0F, 0x83}, "\x1b[01;37mA\x1b[05;00;05;36mB"},
                    SequenceCase{"blink_on_then_off", {0x1E, 0x9E, 0x17}, "\x1b[01;33;44mA\x1b[05mB\x1b[00;37;44mC"},
                    SequenceCase{"blink_off_to_black", {0x87, 0x00}, "\x1b[05;37mA\x1b[00;30mB"},
                    SequenceCase{"colour_map", {0x03, 0x05}, "\x1b[36mA\x1b[35mB"},
                    SequenceCase{"longest_sequence", {0x0F, 0xC3}, "\x1b[01;37mA\x1b[05;00;05;36;41mB"}),
    [](const auto& info) { return std::string(info.param.name); });

// A console keeps the attributes on the screen after a code 0 alone, so every
// reset is followed by the codes of the new attribute.
TEST(AnsiForm, NoResetStandsAlone) {
    fixture::fill_screen(' ', 0x07);
    snap_block = {0, 0, 0, 1};
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            fixture::put_cell(0, 0, 'A', uint8_t(first));
            fixture::put_cell(0, 1, 'B', uint8_t(second));
            const std::string form = ansi_form();
            // Finds a sequence whose last code is 00. The assertion ends the test at the first bad
            // pair, where an expectation could report up to 65,536.
            ASSERT_EQ(form.find("00m"), std::string::npos) << first << " then " << second;
        }
    }
}

TEST(AnsiForm, PositionsTheBottomRightCell) {
    fixture::fill_screen('Z', 0x00);
    snap_block = {24, 79, 24, 79};
    // Block coordinates count from 0 and the sequence from 1, so row 24, column 79 becomes 25;80.
    EXPECT_EQ(ansi_form(), opening + "\x1b[25;80H\x1b[30mZ" + row_end);
}

TEST(AnsiForm, AttributesRunOnAcrossRows) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_text(3, 10, "ab", 0x07);
    fixture::put_text(4, 10, "cd", 0x07);
    snap_block = {3, 10, 4, 11};
    // The second row has no colour code: the row end moves the cursor but leaves the attribute 07h
    // in force.
    EXPECT_EQ(ansi_form(), opening + "\x1b[04;11H\x1b[37mab" + row_end + "\x1b[05;11Hcd" + row_end);
}

TEST(AnsiForm, ControlBytesAreWrittenAsTheyStand) {
    fixture::fill_screen(0x1B, 0x00);
    fixture::put_cell(0, 1, 0x00, 0x00);
    snap_block = {0, 0, 0, 1};
    // The explicit length 2 keeps the zero byte, at which a plain literal would end.
    EXPECT_EQ(ansi_form(), opening + "\x1b[01;01H\x1b[30m" + std::string("\x1b\x00", 2) + row_end);
}

TEST(AnsiForm, WholeScreenOfOneAttribute) {
    fixture::fill_screen(' ', 0x07);
    EXPECT_FALSE(encode_ansi());
    // 18 bytes of opening, 5 for the single colour code, and 25 rows of 8 + 80 + 5 bytes make
    // 2348.
    EXPECT_EQ(output_sizes.ansi, 2348);
}

// Cells alternating 07h and 70h, each row starting with 07h.
void alternating_screen() {
    fixture::fill_screen('x', 0x07);
    for (uint8_t row = 0; row < 25; ++row) {
        for (uint8_t column = 1; column < 80; column += 2) fixture::put_cell(row, column, 'x', 0x70);
    }
}

TEST(AnsiForm, LongestFormThatFits) {
    alternating_screen();
    snap_block = {0, 0, 24, 16};
    EXPECT_FALSE(encode_ansi());
    // Each row has 16 changes of 8 bytes, 17 characters and 13 bytes of position and row end, 158
    // in all. Rows start and end on 07h, so no change falls between them: 25 * 158 + 18 + 5 =
    // 3973.
    EXPECT_EQ(output_sizes.ansi, 3973);
}

TEST(AnsiForm, TooComplexBlocks) {
    alternating_screen();
    // One more column ends each row on 70h, which adds a change within the row and another at the
    // start of the next.
    for (SnapBlock block : {SnapBlock{0, 0, 24, 17}, whole_screen}) {
        snap_block = block;
        EXPECT_TRUE(encode_ansi());
        EXPECT_EQ(output_sizes.ansi, ansi_too_complex);
    }
}

// Whatever the screen, the encoder stops within the work buffer and a form that
// fits stays below the limit.
TEST(AnsiForm, NeverPassesTheWorkBuffer) {
    fixture::fill_screen('x', 0x00);
    const uint8_t worst[2] = {0x0F, 0xC3};  // five codes at every change
    for (uint8_t row = 0; row < 25; ++row) {
        for (uint8_t column = 0; column < 80; ++column) fixture::put_cell(row, column, 'x', worst[column & 1]);
    }
    // A marker in the buffer's last byte, set once before all 80 widths, so that a write there by
    // any of them shows at the end.
    work_buffer()[work_buffer_size - 1] = 0xA5;
    for (uint8_t right = 0; right < 80; ++right) {
        snap_block = {0, 0, 24, right};
        if (!encode_ansi()) {
            EXPECT_LT(output_sizes.ansi, ansi_limit);
        }
    }
    EXPECT_EQ(work_buffer()[work_buffer_size - 1], 0xA5);
}

}  // namespace
