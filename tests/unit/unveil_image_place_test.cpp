// Where UNVEIL draws: the saved place or the one asked for, the page, the refusals; and
// that drawing touches the block's cells only.
#include <gtest/gtest.h>

#include <vector>

#include "console/simulated_pc.h"
#include "console/text_page.h"
#include "unveil/image_place.h"

namespace {

struct PlaceCase {
    const char* name;
    NumberOption row, column, page;
    uint8_t mode, active_page;
    bool accepted;
    // Looked at only when `accepted` is true; the refused cases leave it empty.
    ImagePlace place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

constexpr NumberOption none = {false, 0};
constexpr NumberOption given(uint16_t value) { return {true, value}; }

// A block of 10 x 3 cells saved for row 20, column 70: its bounds are row 22, column 70.
constexpr uint8_t saved_row = 20, saved_column = 70, width = 10, height = 3;

// The bounds come from the block's size: 25 - 3 = 22 for the row and 80 - 10 = 70 for the column.
// Each colour page lies 100h paragraphs after the one before, so page 2 starts at B800h + 200h =
// BA00h. In mode 7 the base stays B000h even with active page 1, and asking for page 0 by number
// is refused.
const PlaceCase place_cases[] = {
    {"saved_place_on_the_active_page", none, none, none, 3, 2, true, {20, 70, 0xBA00}},
    {"row_and_column_at_their_bounds", given(22), given(70), none, 3, 0, true, {22, 70, 0xB800}},
    {"row_past_its_bound", given(23), none, none, 3, 0, false, {}},
    {"column_past_its_bound", none, given(71), none, 3, 0, false, {}},
    {"top_left_corner", given(0), given(0), none, 3, 0, true, {0, 0, 0xB800}},
    {"page_three", none, none, given(3), 3, 0, true, {20, 70, 0xBB00}},
    {"page_four", none, none, given(4), 3, 0, false, {}},
    {"mode_two", none, none, given(1), 2, 0, true, {20, 70, 0xB900}},
    {"monochrome_page_zero", none, none, none, 7, 1, true, {20, 70, 0xB000}},
    {"monochrome_refuses_a_page", none, none, given(0), 7, 0, false, {}},
    {"graphics_mode", none, none, none, 0x12, 0, false, {}},
    {"forty_columns", none, none, none, 1, 0, false, {}},
};

class UnveilPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(UnveilPlaces, FollowTheRequestWithinTheScreen) {
    const PlaceCase& c = GetParam();
    UnveilRequest request = {};
    request.row = c.row;
    request.column = c.column;
    request.page = c.page;
    // No planes are given, so the place must be chosen from the four header values alone.
    const CompressedImage image = {saved_row, saved_column, width, height, nullptr};
    // Filled with values that no accepted case expects, so a field left unwritten fails the
    // comparison.
    ImagePlace place = {0xEE, 0xEE, 0xEEEE};
    const char* problem = choose_place(request, image, {c.mode, c.active_page}, place);
    EXPECT_EQ(problem == nullptr, c.accepted);
    if (c.accepted) {
        EXPECT_EQ(place.row, c.place.row);
        EXPECT_EQ(place.column, c.place.column);
        EXPECT_EQ(place.video_base, c.place.video_base);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, UnveilPlaces, testing::ValuesIn(place_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnveilDrawing, WritesTheBlockCellsAndNoOthers) {
    sim::reset();
    std::vector<uint8_t> before(sim::text_page(), sim::text_page() + text_page_bytes);
    // Two rows of three cells: characters ABC DEF, attributes 1 to 6.
    const uint8_t planes[] = {'A', 'B', 'C', 'D', 'E', 'F', 1, 2, 3, 4, 5, 6};
    // The block ends in the last cell of the page, row 24, column 79, where a row too many would
    // run past the page.
    draw_image({0, 0, 3, 2, planes}, {23, 77, sim::colour_video_segment});
    std::vector<uint8_t> expected = before;
    for (uint8_t i = 0; i < 6; ++i) {
        // Cell 4, for example, is 'E' at row 24, column 78, with attribute 5 taken from
        // planes[10].
        const uint16_t at = screen_offset(uint8_t(23 + i / 3), uint8_t(77 + i % 3));
        expected[at] = planes[i];
        expected[at + 1] = planes[6 + i];
    }
    // The whole page is compared, so a stray write shows up wherever on it the write lands.
    EXPECT_EQ(std::vector<uint8_t>(sim::text_page(), sim::text_page() + text_page_bytes), expected);
}

}  // namespace
