// Block geometry and the capture of the two planes.
#include <gtest/gtest.h>

#include "console/work_areas.h"
#include "encoders/block_geometry.h"
#include "screen_fixture.h"

namespace {

// Checks how compute_geometry turns the inclusive corners of snap_block into a byte offset, a
// width and a height, and how capture_planes then copies the cells into the work buffer,
// characters first and attributes after them. The geometry is computed before the capture, and the
// count returned covers both planes.
TEST(BlockGeometry, DefaultBlockIsTheWholeScreen) {
    fixture::fill_screen(' ', 0x07);
    compute_geometry();
    EXPECT_EQ(geometry.start_offset, 0);
    EXPECT_EQ(geometry.width, 80);
    EXPECT_EQ(geometry.height, 25);
    EXPECT_EQ(capture_planes(), 4000);
}

TEST(BlockGeometry, WholeScreenPlanesAreAllCharactersThenAllAttributes) {
    sim::reset();
    for (uint16_t i = 0; i < 2000; ++i) {
        sim::text_page()[2 * i] = uint8_t(i);
        // The two bytes of a cell always differ, since i * 7 + 1 - i is odd, so swapped planes
        // would show.
        sim::text_page()[2 * i + 1] = uint8_t(i * 7 + 1);
    }
    snap_block = whole_screen;
    compute_geometry();
    ASSERT_EQ(capture_planes(), 4000);
    for (uint16_t i = 0; i < 2000; ++i) {
        ASSERT_EQ(work_buffer()[i], uint8_t(i));
        ASSERT_EQ(work_buffer()[2000 + i], uint8_t(i * 7 + 1));
    }
}

TEST(BlockGeometry, InnerBlockReadsOnlyItsCells) {
    fixture::fill_screen('.', 0xEE);
    for (uint8_t i = 0; i < 5; ++i) {
        fixture::put_cell(3, uint8_t(10 + i), uint8_t('a' + i), uint8_t(0x10 + i));
        fixture::put_cell(4, uint8_t(10 + i), uint8_t('A' + i), uint8_t(0x20 + i));
    }
    snap_block = {3, 10, 4, 14};
    compute_geometry();
    // (3 * 80 + 10) * 2 = 500: two bytes per cell.
    EXPECT_EQ(geometry.start_offset, 500);
    EXPECT_EQ(geometry.width, 5);
    EXPECT_EQ(geometry.height, 2);
    // 5 * 2 cells in one plane, so the capture of both returns 20.
    EXPECT_EQ(plane_size(), 10);
    ASSERT_EQ(capture_planes(), 20);
    EXPECT_EQ(fixture::bytes(work_buffer(), 20),
              (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'e', 'A', 'B', 'C', 'D', 'E', 0x10, 0x11, 0x12, 0x13, 0x14,
                                    0x20, 0x21, 0x22, 0x23, 0x24}));
}

TEST(BlockGeometry, SingleCellInTheLastCorner) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_cell(24, 79, 0x00, 0x8F);
    snap_block = {24, 79, 24, 79};
    compute_geometry();
    // Cell 24 * 80 + 79 = 1999, the last of the page, times two.
    EXPECT_EQ(geometry.start_offset, 3998);
    ASSERT_EQ(capture_planes(), 2);
    EXPECT_EQ(work_buffer()[0], 0x00);
    EXPECT_EQ(work_buffer()[1], 0x8F);
}

}  // namespace
