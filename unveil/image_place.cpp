// Placing an image on the text page and drawing it there.
#include "unveil/image_place.h"

#include "console/text_page.h"
#include "console/video_mode.h"

namespace {

uint16_t chosen(const NumberOption& option, uint8_t otherwise) { return option.given ? option.value : otherwise; }

}  // namespace

// Called anew for each image of a slide show with the same request, so a given row or column
// applies to them all. `place` is written only on success.
const char* choose_place(const UnveilRequest& request, const CompressedImage& image, pc::VideoMode video,
                         ImagePlace& place) {
    if (!is_text_mode(video.mode)) return "the screen is not in an 80-column text mode";
    const bool monochrome = video.mode == monochrome_mode;
    // In monochrome mode even /P0 is refused.
    if (request.page.given && (monochrome || request.page.value > highest_colour_page)) {
        return monochrome ? "a monochrome screen has no page to choose" : "the page must be 0 to 3";
    }
    const uint16_t row = chosen(request.row, image.row);
    const uint16_t column = chosen(request.column, image.column);
    // Compared in 16 bits, before the narrowing below, so row 256 is refused instead of wrapping
    // to 0. Height 5 fits at row 20 (20 + 5 = 25) but not at 21.
    if (row + image.height > screen_rows || column + image.width > screen_columns) {
        return "the block does not fit on the screen at that row and column";
    }
    const uint8_t page = uint8_t(chosen(request.page, monochrome ? 0 : video.page));
    place = {uint8_t(row), uint8_t(column), text_page_segment(video.mode, page)};
    return nullptr;
}

// Does no bounds check: `place` must come from a successful choose_place for this same image.
void draw_image(const CompressedImage& image, const ImagePlace& place) {
    pc::set_video_base(place.video_base);
    const uint16_t cells = uint16_t(image.width * image.height);
    const uint8_t* characters = image.planes;
    // A 10 by 3 image has its attributes from byte 30.
    const uint8_t* attributes = image.planes + cells;
    for (uint8_t r = 0; r < image.height; ++r) {
        const uint16_t row_start = screen_offset(uint8_t(place.row + r), place.column);
        for (uint8_t c = 0; c < image.width; ++c) {
            // Character in the low byte, attribute in the high: 41h and 07h make 0741h.
            pc::write_cell(uint16_t(row_start + c * cell_step), uint16_t(*characters++ | *attributes++ << 8));
        }
    }
}
