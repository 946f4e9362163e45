// The ASCII encoder: kept characters per row, CR LF, no translation.
#include <gtest/gtest.h>

#include <string>

#include "console/work_areas.h"
#include "encoders/ascii_form.h"
#include "encoders/output_sizes.h"
#include "screen_fixture.h"

namespace {

// Runs the ASCII encoder over a painted screen and checks the bytes it leaves in the work buffer
// or the count it returns. A test paints the cells, narrows snap_block where it wants less than
// the whole screen, and calls encode_ascii, which also stores the count in output_sizes.ascii.
struct RowCase {
    const char* name;
    std::string cells;
    std::string form;
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class AsciiRow : public testing::TestWithParam<RowCase> {};

TEST_P(AsciiRow, KeepsUpToTheLastCharacterAboveABlank) {
    const RowCase& c = GetParam();
    fixture::fill_screen(' ', 0x07);
    fixture::put_text(2, 5, c.cells, 0x1E);
    // Corners are inclusive: the seven cells of "AB  C  " take columns 5 to 11, so the trailing
    // blanks lie inside the block.
    snap_block = {2, 5, 2, uint8_t(5 + c.cells.size() - 1)};
    const uint16_t size = encode_ascii();
    EXPECT_EQ(size, output_sizes.ascii);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(work_buffer()), size), c.form);
}

// The explicit lengths keep the NUL bytes, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Rows, AsciiRow,
    testing::Values(RowCase{"blank_and_control_values", std::string("  \x00\x01\x20\x1f", 6), "\r\n"},
                    RowCase{"inner_blanks_kept", "AB  C  ", "AB  C\r\n"},
                    RowCase{"inner_nul_kept", std::string("A\0B", 3), std::string("A\0B\r\n", 5)},
                    RowCase{"pc_characters_kept", "\xC9\xCD\xBB \xFF ", "\xC9\xCD\xBB \xFF\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AsciiForm, WholeBlankScreen) {
    fixture::fill_screen(' ', 0x07);
    EXPECT_EQ(encode_ascii(), 50);
    std::string expected;
    for (int row = 0; row < 25; ++row) expected += "\r\n";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(work_buffer()), 50), expected);
}

TEST(AsciiForm, WholeFullScreen) {
    fixture::fill_screen('#', 0x07);
    // 25 rows of 80 characters plus CR LF: 25 * 82 = 2050.
    EXPECT_EQ(encode_ascii(), 2050);
}

TEST(AsciiForm, ReadsOnlyTheBlockRows) {
    fixture::fill_screen('.', 0x07);
    fixture::put_text(10, 0, "first", 0x07);
    fixture::put_text(11, 0, "second", 0x07);
    snap_block = {10, 1, 11, 3};
    encode_ascii();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(work_buffer()), output_sizes.ascii), "irs\r\neco\r\n");
}

}  // namespace
