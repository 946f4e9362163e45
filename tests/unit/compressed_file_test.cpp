// The compressed image: header fields and the compressed sizes.
#include <gtest/gtest.h>

#include <vector>

#include "console/work_areas.h"
#include "encoders/compressed_file.h"
#include "encoders/output_sizes.h"
#include "screen_fixture.h"

namespace {

// The image as the compressed writer lays it down: header, then stream.
std::vector<uint8_t> compressed_image() {
    const uint16_t stream_length = compress_snap_block();
    std::vector<uint8_t> image(compressed_header_bytes);
    build_compressed_header(image.data(), stream_length);
    image.insert(image.end(), stream_area(), stream_area() + stream_length);
    return image;
}

// One row of eight cells: XXXXXXab, six in 07h and two in 70h.
void worked_example_block() {
    fixture::fill_screen(' ', 0x07);
    fixture::put_text(0, 0, "XXXXXX", 0x07);
    fixture::put_text(0, 6, "ab", 0x70);
    snap_block = {0, 0, 0, 7};
    display_location = {3, 10};
}

TEST(CompressedFile, WorkedExample) {
    worked_example_block();
    EXPECT_EQ(compressed_image(), (std::vector<uint8_t>{0xFF, 0xFD, 0x14, 0x00, 0x03, 0x0A, 0x08, 0x01, 0x06, 0x10,
                                                        0x58, 0x61, 0x62, 0x06, 0x08, 0x07, 0x70, 0x01, 0x00, 0x70}));
    count_compressed();
    EXPECT_EQ(output_sizes.compressed, 20);
    EXPECT_EQ(output_sizes.self_display, 258);
}

TEST(CompressedFile, SingleCellWhoseCharacterEqualsItsAttribute) {
    fixture::fill_screen(' ', 0x07);
    fixture::put_cell(12, 40, 0x33, 0x33);
    snap_block = {12, 40, 12, 40};
    display_location = {12, 40};
    EXPECT_EQ(compressed_image(), (std::vector<uint8_t>{0xFF, 0xFD, 0x0B, 0x00, 12, 40, 0x01, 0x01, 0x02, 0x00, 0x33}));
}

TEST(CompressedFile, WholeScreenOfOneByteValue) {
    fixture::fill_screen(0xB1, 0xB1);
    display_location = {0, 0};
    EXPECT_EQ(compressed_image(),
              (std::vector<uint8_t>{0xFF, 0xFD, 0x0E, 0x00, 0, 0, 0x50, 0x19, 0xFF, 0x07, 0xB1, 0xA1, 0x07, 0xB1}));
}

TEST(CompressedFile, WholeScreenAtItsLeastCompressible) {
    sim::reset();
    // Both planes alternate 00h and 01h: no two neighbouring plane bytes are equal.
    for (uint8_t row = 0; row < 25; ++row) {
        for (uint8_t column = 0; column < 80; ++column) fixture::put_cell(row, column, column & 1, column & 1);
    }
    snap_block = whole_screen;
    const std::vector<uint8_t> image = compressed_image();
    EXPECT_EQ(image.size(), 4260u);
    EXPECT_EQ(image[2], 0xA4);
    EXPECT_EQ(image[3], 0x10);
    count_compressed();
    EXPECT_EQ(output_sizes.compressed, 4260);
    EXPECT_EQ(output_sizes.self_display, 4498);
}

}  // namespace
