// Blocks as the tool's options spell them, for every listing and caption of images.
#include "tools/core/shown_image.h"

std::string place_text(const ShownBlock& b) { return std::to_string(b.top) + "," + std::to_string(b.left); }

std::string corners_text(const ShownBlock& b) {
    return place_text(b) + "," + std::to_string(b.bottom) + "," + std::to_string(b.right);
}

std::string image_caption(unsigned image_number, const ShownBlock& b) {
    return "Image " + std::to_string(image_number) + ": block " + corners_text(b) + ", shown at " + place_text(b);
}
