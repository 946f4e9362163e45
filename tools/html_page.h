// Web pages of screens: one self-contained HTML5 page that shows screens in their colours.
#pragma once
#include <array>
#include <string>

#include "tools/output_file.h"
#include "tools/screen_file.h"
#include "tools/screen_raster.h"

// The most screens a page shows; a file of more is shown an image at a time.
inline constexpr unsigned most_page_screens = 9999;

// A page built a screen at a time: each screen a figure captioned with its image
// number, its 25 rows of CP437 glyphs as text in a <pre>, each run of cells in one
// attribute one element of the attribute's class. Only the attributes shown get a style.
class HtmlPage {
public:
    // `title` is any text: bytes that are not UTF-8 and control characters are shown
    // as U+FFFD, and everything is escaped.
    HtmlPage(const std::string& title, AttributeBit7 bit7);

    // Adds a figure; past `most_page_screens` figures this is an input error.
    void add_screen(unsigned image_number, const Screen& screen);

    // The page: UTF-8, no scripts, nothing outside it.
    Bytes bytes() const;

private:
    std::string title_;
    AttributeBit7 bit7_;
    std::string figures_;
    unsigned screen_count_ = 0;
    std::array<bool, 256> shown_attributes_{};
};
