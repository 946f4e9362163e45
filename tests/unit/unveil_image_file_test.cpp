// UNVEIL's walk through a compressed screen file on the simulated disk: the images in
// order, each expanded, and where a file stops being a good one.
#include <gtest/gtest.h>

#include <vector>

#include "console/platform.h"
#include "console/work_areas.h"
#include "encoders/compressed_file.h"
#include "session_fixture.h"
#include "unveil/image_file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The image that the compressed writer gives for `block` of the screen now on the page.
Bytes image_of(SnapBlock block, DisplayLocation at) {
    // Neither the block nor the place is passed to the compressor or the header builder, so both
    // globals are set before the calls.
    snap_block = block;
    display_location = at;
    // The stream is made first because the header records its length.
    const uint16_t stream_length = compress_snap_block();
    Bytes image(compressed_header_bytes);
    build_compressed_header(image.data(), stream_length);
    image.insert(image.end(), stream_area(), stream_area() + stream_length);
    return image;
}

// The planes of `block` as they lie on the page.
Bytes planes_of(SnapBlock block) {
    Bytes characters, attributes;
    for (uint8_t row = block.top; row <= block.bottom; ++row) {
        for (uint8_t column = block.left; column <= block.right; ++column) {
            // The page holds character and attribute side by side; the planes hold all characters
            // row by row, then all attributes. A block of 3 rows by 10 columns gives 30 characters
            // and 30 attributes, 60 bytes.
            characters.push_back(sim::text_page()[screen_offset(row, column)]);
            attributes.push_back(sim::text_page()[screen_offset(row, column) + 1]);
        }
    }
    characters.insert(characters.end(), attributes.begin(), attributes.end());
    return characters;
}

// Rows 2 to 4 and columns 3 to 12, hence the height 3 and width 10 expected below.
constexpr SnapBlock first_block = {2, 3, 4, 12};
constexpr SnapBlock second_block = {0, 0, 24, 79};

class UnveilImageFile : public fixture::SessionTest {
protected:
    // The whole images and the planes they must expand to; tests spoil copies of them.
    Bytes first, second, first_planes, second_planes;

    void SetUp() override {
        SessionTest::SetUp();
        for (uint8_t row = 0; row < screen_rows; ++row) {
            for (uint8_t column = 0; column < screen_columns; ++column) {
                // Row 2, column 3 gets 'r' with attribute 9. Neighbours differ in both bytes, so
                // planes shifted by one cell or one row do not match.
                fixture::put_cell(row, column, uint8_t('a' + (row * 7 + column) % 26), uint8_t(row * 3 + column));
            }
        }
        // The place differs from the block's own corner (2, 3), so a header that recorded the
        // corner instead would show. The cells must be on the page before the images are made.
        first = image_of(first_block, {20, 70});
        second = image_of(second_block, {0, 0});
        first_planes = planes_of(first_block);
        second_planes = planes_of(second_block);
    }

    // Reads every image of a file holding `bytes`; the results in order, the last one not `read`.
    std::vector<ImageRead> walk(const Bytes& bytes, std::vector<Bytes>* planes = nullptr) {
        write_host_file("PICS.CMP", bytes);
        ImageFile file;
        // EXPECT, since ASSERT returns without a value and this method has to return one.
        EXPECT_TRUE(open_image_file("C:\\PICS.CMP", file));
        std::vector<ImageRead> results;
        CompressedImage image;
        do {
            // The result that ends the walk is recorded as well; the limit of 10 stops a reader
            // that never reports an end.
            results.push_back(read_next_image(file, image));
            if (planes && results.back() == ImageRead::read) {
                // Copied out at once, as the next pass reads into the same `image`.
                planes->emplace_back(image.planes, image.planes + 2 * image.width * image.height);
            }
        } while (results.back() == ImageRead::read && results.size() < 10);
        close_image_file(file);
        return results;
    }

    static Bytes joined(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(UnveilImageFile, ReadsAppendedImagesInOrderWithTheirPlaces) {
    write_host_file("PICS.CMP", joined(first, second));
    ImageFile file;
    ASSERT_TRUE(open_image_file("C:\\PICS.CMP", file));
    CompressedImage image;
    ASSERT_EQ(read_next_image(file, image), ImageRead::read);
    EXPECT_EQ(file.images_read, 1);
    EXPECT_EQ(image.row, 20);
    EXPECT_EQ(image.column, 70);
    EXPECT_EQ(image.width, 10);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(Bytes(image.planes, image.planes + first_planes.size()), first_planes);
    ASSERT_EQ(read_next_image(file, image), ImageRead::read);
    EXPECT_EQ(file.images_read, 2);
    EXPECT_EQ(image.width, 80);
    EXPECT_EQ(image.height, 25);
    EXPECT_EQ(Bytes(image.planes, image.planes + second_planes.size()), second_planes);
    // The file ends exactly behind a whole image, which is the good end.
    EXPECT_EQ(read_next_image(file, image), ImageRead::no_more_images);
    close_image_file(file);
}

TEST_F(UnveilImageFile, MissingFileDoesNotOpen) {
    ImageFile file;
    EXPECT_FALSE(open_image_file("C:\\NONE.CMP", file));
}

// How a file that is not wholly good reads: the good images before the fault, then the fault.
struct FaultCase {
    // Also part of the test's name, so letters, digits and underscores only, and no two alike.
    const char* name;
    // Changes copies of the two images in place before they are joined; clearing one leaves it out
    // of the file.
    void (*spoil)(Bytes& first, Bytes& second);
    std::vector<ImageRead> results;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

constexpr auto read = ImageRead::read;
constexpr auto damaged = ImageRead::damaged;
constexpr auto not_compressed = ImageRead::not_compressed;

void set_data_length(Bytes& image, uint16_t length) {
    // Low byte first: 4261, which is 10A5h, becomes A5h 10h.
    image[2] = uint8_t(length);
    image[3] = uint8_t(length >> 8);
}

// A missing signature means `not_compressed` only at the first image; once one has been read, the
// same fault is `damaged`. So is a single byte left after the last image. A file of 5 bytes that
// begins with the signature is already `damaged`. The limits are tried one past the last good
// value: width 81, depth 26, row 25, column 80.
const FaultCase fault_cases[] = {
    {"good", [](Bytes&, Bytes&) {}, {read, read, ImageRead::no_more_images}},
    {"empty_file", [](Bytes& a, Bytes& b) { a.clear(), b.clear(); }, {not_compressed}},
    {"no_signature", [](Bytes& a, Bytes&) { a[1] = 0xFE; }, {not_compressed}},
    {"shorter_than_a_header", [](Bytes& a, Bytes& b) { a.resize(5), b.clear(); }, {damaged}},
    {"second_without_signature", [](Bytes&, Bytes& b) { b[0] = 0x00; }, {read, damaged}},
    {"second_cut_in_its_header", [](Bytes&, Bytes& b) { b.resize(7); }, {read, damaged}},
    {"second_cut_in_its_stream", [](Bytes&, Bytes& b) { b.pop_back(); }, {read, damaged}},
    {"stray_byte_after_the_last", [](Bytes&, Bytes& b) { b.push_back(0xFF); }, {read, read, damaged}},
    {"stream_decoding_to_more", [](Bytes&, Bytes& b) { b[8] = uint8_t(b[8] + 1); }, {read, damaged}},
    {"data_length_too_short", [](Bytes&, Bytes& b) { set_data_length(b, 10); }, {read, damaged}},
    {"data_length_too_long", [](Bytes&, Bytes& b) { set_data_length(b, 4261); }, {read, damaged}},
    {"width_zero", [](Bytes&, Bytes& b) { b[6] = 0; }, {read, damaged}},
    {"width_past_the_screen", [](Bytes&, Bytes& b) { b[6] = 81; }, {read, damaged}},
    {"depth_past_the_screen", [](Bytes&, Bytes& b) { b[7] = 26; }, {read, damaged}},
    {"row_off_the_screen", [](Bytes&, Bytes& b) { b[4] = 25; }, {read, damaged}},
    {"column_off_the_screen", [](Bytes&, Bytes& b) { b[5] = 80; }, {read, damaged}},
};

class UnveilFaultyFiles : public UnveilImageFile, public testing::WithParamInterface<FaultCase> {};

TEST_P(UnveilFaultyFiles, ReadUpToTheirFault) {
    Bytes a = first, b = second;
    GetParam().spoil(a, b);
    std::vector<Bytes> planes;
    EXPECT_EQ(walk(joined(a, b), &planes), GetParam().results);
    // No planes were kept if the first image was at fault; otherwise a fault in the second must
    // not have changed what the first gave.
    if (!planes.empty()) {
        EXPECT_EQ(planes[0], first_planes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnveilFaultyFiles, testing::ValuesIn(fault_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Passing over the first image by its data length, then reading the second: what of the
// first stops the second from being found, and what does not.
struct SkipCase {
    const char* name;
    void (*spoil)(Bytes& first, Bytes& second);
    ImageRead skipped;
    ImageRead second_read;  // when the first was passed over
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

// Skipping does not mind the image's place, size or decoded length: a stream that decodes to more,
// a width of 0 and a row of 25 all pass. The signature, a whole header and a data length that fits
// the stream do matter, and a wrong length shows in the result of the skip itself, not only in a
// later read. Where `skipped` is not `read`, `second_read` is not looked at.
const SkipCase skip_cases[] = {
    {"good", [](Bytes&, Bytes&) {}, read, read},
    {"first_stream_decoding_to_more", [](Bytes& a, Bytes&) { a[8] = uint8_t(a[8] + 1); }, read, read},
    {"first_block_wider_than_its_stream", [](Bytes& a, Bytes&) { a[6] = uint8_t(a[6] + 1); }, read, read},
    {"first_width_zero", [](Bytes& a, Bytes&) { a[6] = 0; }, read, read},
    {"first_row_off_the_screen", [](Bytes& a, Bytes&) { a[4] = 25; }, read, read},
    {"second_damaged", [](Bytes&, Bytes& b) { b[8] = uint8_t(b[8] + 1); }, read, damaged},
    {"only_one_image", [](Bytes&, Bytes& b) { b.clear(); }, read, ImageRead::no_more_images},
    {"empty_file", [](Bytes& a, Bytes& b) { a.clear(), b.clear(); }, not_compressed, read},
    {"first_without_signature", [](Bytes& a, Bytes&) { a[0] = 0x00; }, not_compressed, read},
    {"first_cut_in_its_header", [](Bytes& a, Bytes& b) { a.resize(7), b.clear(); }, damaged, read},
    {"first_cut_in_its_stream", [](Bytes& a, Bytes& b) { a.pop_back(), b.clear(); }, damaged, read},
    {"first_data_length_too_short", [](Bytes& a, Bytes&) { set_data_length(a, 10); }, damaged, read},
    {"first_data_length_too_long", [](Bytes& a, Bytes&) { set_data_length(a, 4261); }, damaged, read},
    {"first_data_length_beyond_the_file",
     [](Bytes& a, Bytes& b) { set_data_length(a, uint16_t(a.size() + b.size() + 1)); }, damaged, read},
};

class UnveilSkippedImages : public UnveilImageFile, public testing::WithParamInterface<SkipCase> {};

TEST_P(UnveilSkippedImages, FindTheNextByTheDataLength) {
    Bytes a = first, b = second;
    GetParam().spoil(a, b);
    write_host_file("PICS.CMP", joined(a, b));
    ImageFile file;
    ASSERT_TRUE(open_image_file("C:\\PICS.CMP", file));
    ASSERT_EQ(skip_image(file), GetParam().skipped);
    if (GetParam().skipped == read) {
        // A skipped image counts like a read one, so the next becomes the second.
        EXPECT_EQ(file.images_read, 1);
        CompressedImage image;
        ASSERT_EQ(read_next_image(file, image), GetParam().second_read);
        if (GetParam().second_read == read) {
            EXPECT_EQ(file.images_read, 2);
            EXPECT_EQ(image.width, 80);
            // The right cells show that the skip ended at the first byte of the second image.
            EXPECT_EQ(Bytes(image.planes, image.planes + second_planes.size()), second_planes);
        }
    } else {
        // A failed skip leaves the count alone.
        EXPECT_EQ(file.images_read, 0);
    }
    close_image_file(file);
}

INSTANTIATE_TEST_SUITE_P(Files, UnveilSkippedImages, testing::ValuesIn(skip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files of as many images as the count of images read could wrap at, each image the
// smallest (one cell), and what follows the last: the count goes past 65,535, and the
// file's end is still its end, not a file without a first image.
struct CountCase {
    uint32_t images;
    bool stray_byte_after;
    ImageRead after_the_last;
};

TEST_F(UnveilImageFile, CountsImagesPastSixteenBits) {
    // Top equals bottom and left equals right, so the block is the single cell at row 5, column 6.
    const Bytes one_cell = image_of({5, 6, 5, 6}, {5, 6});
    // In 16 bits 65536 and 131072 would wrap to 0 and 65537 to 1; a count of 0 at the file's end
    // would look like an empty file, `not_compressed`. 65535 is the last count that fits.
    const CountCase cases[] = {
        {65535, false, ImageRead::no_more_images},
        {65536, false, ImageRead::no_more_images},
        {65537, false, ImageRead::no_more_images},
        {65536, true, damaged},
        {131072, false, ImageRead::no_more_images},
    };
    for (const CountCase& c : cases) {
        Bytes bytes;
        bytes.reserve(c.images * one_cell.size() + 1);
        for (uint32_t i = 0; i < c.images; ++i) bytes.insert(bytes.end(), one_cell.begin(), one_cell.end());
        if (c.stray_byte_after) bytes.push_back(0xFF);
        write_host_file("PICS.CMP", bytes);
        ImageFile file;
        ASSERT_TRUE(open_image_file("C:\\PICS.CMP", file));
        CompressedImage image;
        ImageRead result;
        // Counted apart from file.images_read, so that each can be held against the number
        // written. The loop ends at the first result other than `read`, which is the one checked.
        uint32_t images_shown = 0;
        while ((result = read_next_image(file, image)) == read) ++images_shown;
        EXPECT_EQ(images_shown, c.images);
        EXPECT_EQ(result, c.after_the_last) << c.images;
        // The read that ends the walk does not count.
        EXPECT_EQ(file.images_read, c.images) << "the image at fault is the next, " << c.images + 1;
        close_image_file(file);
    }
}

TEST_F(UnveilImageFile, FailedReadIsUnreadable) {
    // The image itself is good, so the result can come only from the refused read, which is to be
    // told apart from `damaged`.
    write_host_file("PICS.CMP", first);
    ImageFile file;
    ASSERT_TRUE(open_image_file("C:\\PICS.CMP", file));
    close_image_file(file);  // DOS refuses reads through a closed handle
    CompressedImage image;
    EXPECT_EQ(read_next_image(file, image), ImageRead::unreadable);
}

}  // namespace
