// The size preview: the four sizes of a block, in the menu's units.
#include <gtest/gtest.h>

#include "encoders/output_sizes.h"
#include "encoders/size_preview.h"
#include "screen_fixture.h"

namespace {

TEST(SizePreview, WholeBlankScreen) {
    fixture::fill_screen(' ', 0x07);
    preview_sizes();
    EXPECT_EQ(output_sizes.compressed, 14);
    EXPECT_EQ(output_sizes.self_display, 252);
    EXPECT_EQ(output_sizes.ascii, 50);
    EXPECT_EQ(output_sizes.ansi, 2348);
}

TEST(SizePreview, SingleCell) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_cell(7, 7, 'A', 0x07);
    snap_block = {7, 7, 7, 7};
    preview_sizes();
    EXPECT_EQ(output_sizes.compressed, 14);
    EXPECT_EQ(output_sizes.self_display, 252);
    EXPECT_EQ(output_sizes.ascii, 3);
    EXPECT_EQ(output_sizes.ansi, 37);
}

// The preview runs the save's encoder: a black foreground first in the block gets its code.
TEST(SizePreview, BlackOnGreyCellGetsItsForegroundCode) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_cell(7, 7, 'A', 0x70);
    snap_block = {7, 7, 7, 7};
    preview_sizes();
    EXPECT_EQ(output_sizes.ansi, 40);  // ESC[30;47m where ESC[47m was
}

TEST(SizePreview, TooComplexAnsiLeavesTheOtherSizes) {
    fixture::fill_screen('x', 0x07);
    for (uint8_t row = 0; row < 25; ++row) {
        for (uint8_t column = 1; column < 80; column += 2) fixture::put_cell(row, column, 'x', 0x70);
    }
    preview_sizes();
    EXPECT_EQ(output_sizes.ansi, ansi_too_complex);
    EXPECT_EQ(output_sizes.ascii, 2050);
    EXPECT_GT(output_sizes.compressed, 11);
    EXPECT_EQ(output_sizes.self_display, output_sizes.compressed + 238);
}

}  // namespace
