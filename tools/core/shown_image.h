// One image of an input file: the page that showing it gives and where its block stands.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

#include "tools/core/cell_page.h"

// A block as shown, by its inclusive corners as --block takes them; its top-left corner
// is where it is shown again. A self-display file's block may run past the screen's
// edges, where its rows go on into the next ones.
struct ShownBlock {
    unsigned top, left, bottom, right;
};

inline constexpr ShownBlock whole_screen_block = {0, 0, screen_rows - 1, screen_columns - 1};

// The block's corners as --block takes them, "TOP,LEFT,BOTTOM,RIGHT", and its place,
// where it is shown again, as --at takes it, "ROW,COL".
std::string corners_text(const ShownBlock& block);
std::string place_text(const ShownBlock& block);

// How the pages caption an image: "Image 2: block 10,30,19,69, shown at 10,30".
std::string image_caption(unsigned image_number, const ShownBlock& block);

// A screen, or for a text file its whole page, which may be taller or wider; its block
// is then the page.
struct ShownImage {
    CellPage page;
    ShownBlock block;
    size_t stored_bytes;  // the image's bytes in its file
    bool ice_colours = false;  // its file asks that attribute bit 7 brighten the background
    std::vector<std::string> notes;  // what of the file is not shown, each naming the file
};

// The part of the image's block on its page: a screen's block ends at the screen's
// edges, and a text file's block is its whole page.
PageArea block_on_page(const ShownImage& image);

// What a picture of the image shows: its block on its page when `crop`, as --crop asks,
// else its whole page.
PageArea drawn_area(const ShownImage& image, bool crop);

// What `info` lists of one image: a damaged one has its `damage` said, and its block
// is known only when `block_known`.
struct ListedImage {
    ShownBlock block;
    bool block_known;
    size_t stored_bytes;
    std::string damage;
};
