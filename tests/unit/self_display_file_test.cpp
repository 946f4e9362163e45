// Filling in the display program for a block.
#include <gtest/gtest.h>

#include <vector>

#include "encoders/compressed_file.h"
#include "encoders/self_display_file.h"
#include "screen_fixture.h"

namespace {

// The filled-in offsets below are positions in this image, so a change of size calls for checking
// them as well.
TEST(SelfDisplayFile, ImageIsTheFixedProgramSize) { EXPECT_EQ(display_program_bytes, 246); }

TEST(SelfDisplayFile, WorkedExampleFillsInTheSevenValues) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_text(0, 0, "XXXXXX", 0x07);
    fixture::put_text(0, 6, "ab", 0x70);
    // Block and location are set after fill_screen, which resets both.
    snap_block = {0, 0, 0, 7};
    display_location = {3, 10};
    const uint16_t stream_length = compress_snap_block();
    // The 8 characters followed by their 8 attributes are the worked example of the run-length
    // tests, hence 12 bytes.
    ASSERT_EQ(stream_length, 12);
    const std::vector<uint8_t> image = fixture::bytes(fill_in_display_program(stream_length), display_program_bytes);

    // Starting from the unfilled image makes any change outside the seven values fail. The bounds
    // are 25 - 1 = 24 and 80 - 8 = 72. The word 0x0202, low byte first, equals 0x100 + 246 + 12.
    std::vector<uint8_t> expected(display_program_image, display_program_image + display_program_bytes);
    expected[0x3B] = 24;
    expected[0x42] = 72;
    expected[0x86] = 3;
    expected[0x88] = 10;
    expected[0xB6] = 0x02;
    expected[0xB7] = 0x02;
    expected[0xD4] = 1;
    expected[0xD5] = 0;
    expected[0xD7] = 8;
    expected[0xD8] = 0;
    EXPECT_EQ(image, expected);
}

TEST(SelfDisplayFile, VariablesHoldTheirFileValues) {
    // R given, row, C given, column, P given, page, video segment high byte.
    EXPECT_EQ(display_program_image[0x85], 0x00);
    // Offsets 0x86 and 0x88 are not checked here, because row and column are filled in per block.
    EXPECT_EQ(display_program_image[0x87], 0x00);
    EXPECT_EQ(display_program_image[0x89], 0xFF);
    EXPECT_EQ(display_program_image[0x8A], 0x00);
    EXPECT_EQ(display_program_image[0x8B], 0xB0);
    EXPECT_EQ(display_program_image[0x49], 3);
}

// fill_screen already selects the full 25 by 80 block, so the bounds are 25 - 25 and 80 - 80.
TEST(SelfDisplayFile, WholeScreenBlockHasBoundsZero) {
    fixture::fill_screen('#', 0x1F);
    const uint16_t stream_length = compress_snap_block();
    const uint8_t* const image = fill_in_display_program(stream_length);
    EXPECT_EQ(image[display_program_filled_row_bound], 0);
    EXPECT_EQ(image[display_program_filled_column_bound], 0);
    EXPECT_EQ(image[display_program_filled_rows], 25);
    EXPECT_EQ(image[display_program_filled_cells_per_row], 80);
}

}  // namespace
