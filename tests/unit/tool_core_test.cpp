// The tool's core over bytes in memory, as a front end without files hands them to it:
// the kind of an input, its images and their listing.
#include <gtest/gtest.h>

#include <string>

#include "tools/core/byte_source.h"
#include "tools/core/encoded_output.h"
#include "tools/core/input_kinds.h"
#include "tools/core/tool_error.h"

namespace {

// A screen whose every cell differs from its neighbours, so a misplaced cell shows.
Screen patterned_screen() {
    Screen screen;
    for (size_t i = 0; i < screen.size(); i += 2) {
        // Letters repeat every 26 cells and attributes every 127, so the pair tells apart cells
        // that share a letter: cell 0 is 'A' with 1, cell 26 is 'A' with 27. The cell below cell
        // 0, cell 80, is 'C' with 81.
        screen[i] = uint8_t('A' + i / 2 % 26);
        screen[i + 1] = uint8_t(i / 2 % 127 + 1);
    }
    return screen;
}

// The CMP image of `block` of `screen`, as encode --format cmp writes it.
Bytes cmp_image(const Screen& screen, const SnapBlock& block) {
    // encode_block() is given neither screen nor block; it works on what load_snap_block() left,
    // so the load has to come first.
    load_snap_block(screen, block);
    return encode_block(Format::cmp);
}

// Top, left, bottom, right, both ends included: 4 rows of 8 cells.
constexpr SnapBlock corner_block = {2, 3, 5, 10};
constexpr ShownBlock corner_shown = {2, 3, 5, 10};

Bytes two_image_cmp() {
    Bytes file = cmp_image(patterned_screen(), whole_screen);
    const Bytes second = cmp_image(patterned_screen(), corner_block);
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

TEST(ToolCore, DecodesAnImageOfACmpFileInMemory) {
    const Bytes file = two_image_cmp();
    MemorySource source(file.data(), file.size(), "two.cmp");
    // Images are chosen counting from 1, so 2 is the corner block and not the whole screen.
    const ShownImage image = decode_input_file(source, InputChoice(), 2);
    EXPECT_EQ(corners_text(image.block), corners_text(corner_shown));
    const Screen pattern = patterned_screen();
    for (unsigned row = 0; row < screen_rows; ++row) {
        for (unsigned column = 0; column < screen_columns; ++column) {
            // Two bytes a cell, character first: row 2, column 3 is cell 163, bytes 326 and 327,
            // where the pattern has 'H' and 37.
            const size_t offset = (row * screen_columns + column) * 2;
            const bool inside = row >= 2 && row <= 5 && column >= 3 && column <= 10;
            // Outside the block the page must be blank, with nothing of the first image, which
            // covers the whole screen.
            ASSERT_EQ(image.page.cells[offset], inside ? pattern[offset] : ' ') << row << "," << column;
            ASSERT_EQ(image.page.cells[offset + 1], inside ? pattern[offset + 1] : blank_attribute) << row << "," << column;
        }
    }
}

TEST(ToolCore, ListsEveryImageAndTheDamagedOne) {
    Bytes file = two_image_cmp();
    file.pop_back();  // the second image's stream cut short
    MemorySource source(file.data(), file.size(), "cut.cmp");
    const ImageListing listing = list_input_images(source, InputChoice());
    EXPECT_EQ(listing.kind, InputKind::cmp);
    ASSERT_EQ(listing.images.size(), 2u);
    EXPECT_EQ(corners_text(listing.images[0].block), "0,0,24,79");
    EXPECT_TRUE(listing.images[0].damage.empty());
    // The cut image keeps its entry in the listing, with `damage` filled in; it does not make the
    // call throw.
    EXPECT_FALSE(listing.images[1].damage.empty());
    EXPECT_EQ(listing.damaged, 1u);
}

TEST(ToolCore, TheNameOrTheFormatChoosesATextKind) {
    const std::string text = "hi\r\nthere";
    const auto bytes = reinterpret_cast<const uint8_t*>(text.data());
    struct Case {
        const char* name;
        const char* format;
        InputKind kind;
    };
    // The extension counts in capitals as well; where it names no kind, as .txt, the format
    // decides.
    for (const Case& c : {Case{"NOTE.ASC", "", InputKind::asc}, Case{"note.txt", "asc", InputKind::asc},
                          Case{"art.ans", "", InputKind::ans}}) {
        MemorySource source(bytes, text.size(), c.name);
        const ImageListing listing = list_input_images(source, InputChoice(c.format));
        EXPECT_EQ(listing.kind, c.kind) << c.name;
        ASSERT_EQ(listing.images.size(), 1u);
        EXPECT_EQ(listing.images[0].stored_bytes, text.size());
    }
    MemorySource unknown(bytes, text.size(), "note.txt");
    try {
        list_input_images(unknown, InputChoice());
        // Reached only when nothing was thrown.
        FAIL() << "a file of no kind was listed";
    } catch (const ToolError& error) {
        EXPECT_EQ(error.exit_code, exit_undecodable);
        // rfind() from position 0 can match only at the start, so this checks how the message
        // begins.
        EXPECT_EQ(error.message.rfind("note.txt: not a CMP", 0), 0u) << error.message;
    }
}

TEST(ToolCore, AMemorySourceIsReadABoundedPieceAtATime) {
    const Bytes bytes = {1, 2, 3, 4, 5};
    MemorySource source(bytes.data(), bytes.size(), "five");
    EXPECT_EQ(read_at_most(source, 2), (Bytes{1, 2}));
    // Asking for more than is left gives the rest, and the read after that gives nothing.
    EXPECT_EQ(read_at_most(source, 10), (Bytes{3, 4, 5}));
    EXPECT_TRUE(read_at_most(source, 10).empty());
}

}  // namespace
