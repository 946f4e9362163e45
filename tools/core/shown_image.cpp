// Blocks as the tool's options spell them, for every listing and caption of images, and
// as pictures crop them.
#include "tools/core/shown_image.h"

#include <algorithm>

std::string place_text(const ShownBlock& b) { return std::to_string(b.top) + "," + std::to_string(b.left); }

std::string corners_text(const ShownBlock& b) {
    return place_text(b) + "," + std::to_string(b.bottom) + "," + std::to_string(b.right);
}

std::string image_caption(unsigned image_number, const ShownBlock& b) {
    return "Image " + std::to_string(image_number) + ": block " + corners_text(b) + ", shown at " + place_text(b);
}

PageArea block_on_page(const ShownImage& image) {
    const ShownBlock& b = image.block;
    const unsigned last_row = image.page.rows - 1, last_column = image.page.columns - 1;
    return {std::min(b.top, last_row), std::min(b.left, last_column), std::min(b.bottom, last_row),
            std::min(b.right, last_column)};
}

PageArea drawn_area(const ShownImage& image, bool crop) { return crop ? block_on_page(image) : whole_page(image.page); }
