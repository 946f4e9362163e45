// Web pages of screens: one self-contained HTML5 page that shows screens in their colours.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "tools/core/code_page_text.h"
#include "tools/core/screen_raster.h"
#include "tools/core/shown_image.h"

// The most screens a page shows; a file of more is shown an image at a time.
inline constexpr unsigned most_page_screens = 9999;

// A page written as it is made, in two passes over its screens: the first notes the
// attributes they show, since the page's head styles those alone, and whether their
// files ask for iCE colours; the second gives each screen's figure, captioned with its
// image number, its block and its place, every row of its page in the code page's
// glyphs as text in a <pre>, each run of cells in one attribute one element of the
// attribute's class.
class HtmlPage {
public:
    // `title` is any text: bytes that are not UTF-8 and control characters are shown
    // as U+FFFD, and everything is escaped. Bit 7 means what `bit7` says, else what the
    // files ask for (bit7_meaning). `glyphs` must outlive the page.
    HtmlPage(const std::string& title, std::optional<AttributeBit7> bit7, const CodePageText& glyphs);

    // The first pass; past `most_page_screens` screens this is an input error.
    void note_image(const ShownImage& image);

    // The page up to its first figure: UTF-8, no scripts, nothing outside it.
    std::string start() const;
    std::string figure(unsigned image_number, const ShownImage& image) const;
    // In place of a damaged image's figure: its number and what is wrong with it.
    static std::string damage_note(unsigned image_number, const std::string& damage);
    static std::string end();

private:
    std::string title_;
    std::optional<AttributeBit7> bit7_;
    bool ice_colours_ = false;
    const CodePageText& glyphs_;
    unsigned screen_count_ = 0;
    std::array<bool, 256> shown_attributes_{};
};
