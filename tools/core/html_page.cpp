// The page's parts: a style sheet of the attributes shown, then a figure per screen whose
// <pre> takes the attribute of the screen's most runs, so that only the other runs need
// an element of their own.
#include "tools/core/html_page.h"

#include <algorithm>

#include "tools/core/markup_text.h"
#include "tools/core/tool_error.h"
#include "tools/core/utf8_text.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";
// The VGA shows blinking text for 16 frames and hides it for 16, at 70 frames a second.
constexpr char blink_period[] = "457ms";

// The screens stand on a dark page, as on a monitor. DejaVu Sans Mono has every CP437
// glyph, its box-drawing and block characters reaching the edges of the cell. The normal
// line height is its ascent and descent, where those glyphs end, so rows meet without
// gaps; rounding the advance down to whole pixels lets neighbouring glyphs overlap by
// less than a pixel instead of leaving a seam. At 16 pixels a screen is 720 pixels
// wide; a window too narrow for that (a phone's) shows it at 12 pixels, 560 wide, and
// scrolls it sideways in its box where even that does not fit, so that it stays readable.
constexpr char fixed_style[] =
    "html{background:#1c1c1c;color:#d8d8d8;font-family:sans-serif}\n"
    "body{margin:1em}\n"
    "h1{font-size:1.5em;font-weight:normal;margin:0 0 .8em}\n"
    "figure{margin:0 0 1.5em}\n"
    "figcaption{margin:0 0 .4em}\n"
    ".screen{width:max-content;max-width:100%;overflow-x:auto}\n"
    "pre{width:max-content;margin:0;font-family:\"DejaVu Sans Mono\",monospace;font-size:16px;"
    "line-height:normal;letter-spacing:0;letter-spacing:calc(round(down,1ch,1px) - 1ch);"
    "font-variant-ligatures:none;text-size-adjust:none}\n"
    "@media (max-width:767px){pre{font-size:12px}}\n";

std::string class_of(uint8_t attribute) { return {'a', hex_digits[attribute >> 4], hex_digits[attribute & 0x0F]}; }

// Control characters and noncharacters are errors in an HTML page.
bool may_be_shown(char32_t code) {
    return code >= 0x20 && !(code >= 0x7F && code <= 0x9F) && !(code >= 0xFDD0 && code <= 0xFDEF) &&
           (code & 0xFFFE) != 0xFFFE;
}

uint8_t attribute_at(const CellPage& page, size_t cell) { return page.cells[cell * cell_step + 1]; }

// The attribute that most runs of cells are in, the runs going on from row to row.
uint8_t attribute_of_most_runs(const CellPage& page) {
    std::array<unsigned, 256> runs{};
    const size_t cells = page.cells.size() / cell_step;
    for (size_t cell = 0; cell < cells; ++cell) {
        if (cell == 0 || attribute_at(page, cell) != attribute_at(page, cell - 1)) ++runs[attribute_at(page, cell)];
    }
    return uint8_t(std::max_element(runs.begin(), runs.end()) - runs.begin());
}

}  // namespace

HtmlPage::HtmlPage(const std::string& title, std::optional<AttributeBit7> bit7, const CodePageText& glyphs)
    : title_(escaped(well_formed_utf8(title, may_be_shown))), bit7_(bit7), glyphs_(glyphs) {}

void HtmlPage::note_image(const ShownImage& image) {
    if (++screen_count_ > most_page_screens) {
        input_error("a page shows at most " + std::to_string(most_page_screens) +
                    " images: give --image N to show one of the others");
    }
    const std::vector<uint8_t>& cells = image.page.cells;
    for (size_t offset = 0; offset < cells.size(); offset += cell_step) shown_attributes_[cells[offset + 1]] = true;
    ice_colours_ = ice_colours_ || image.ice_colours;
}

std::string HtmlPage::figure(unsigned image_number, const ShownImage& image) const {
    const CellPage& page = image.page;
    const uint8_t base = attribute_of_most_runs(page);
    std::string out = "<figure><figcaption>" + image_caption(image_number, image.block) +
                      "</figcaption><div class=screen><pre class=" + class_of(base) + ">";
    uint8_t current = base;
    for (unsigned row = 0; row < page.rows; ++row) {
        for (unsigned column = 0; column < page.columns; ++column) {
            const size_t offset = page.offset(row, column);
            const uint8_t attribute = page.cells[offset + 1];
            if (attribute != current) {
                if (current != base) out += "</span>";
                if (attribute != base) out += "<span class=" + class_of(attribute) + ">";
                current = attribute;
            }
            out += escaped(glyphs_.glyph(page.cells[offset]));
        }
        out += '\n';
    }
    if (current != base) out += "</span>";
    return out + "</pre></div></figure>\n";
}

std::string HtmlPage::damage_note(unsigned image_number, const std::string& damage) {
    return "<p>Image " + std::to_string(image_number) + " cannot be shown: " +
           escaped(well_formed_utf8(damage, may_be_shown)) + "</p>\n";
}

std::string HtmlPage::start() const {
    const AttributeBit7 bit7 = bit7_meaning(bit7_, ice_colours_);
    std::string style = fixed_style;
    std::string blinking;
    for (unsigned attribute = 0; attribute < shown_attributes_.size(); ++attribute) {
        if (!shown_attributes_[attribute]) continue;
        // Appended, not "." + class: mingw-w64's g++ 12 sees an overlap in that (-Wrestrict).
        const std::string name = std::string(".").append(class_of(uint8_t(attribute)));
        style += name + "{color:" + css_colour(foreground_of(uint8_t(attribute))) +
                 ";background:" + css_colour(background_of(uint8_t(attribute), bit7)) + "}\n";
        if (blinks(uint8_t(attribute), bit7)) blinking += (blinking.empty() ? "" : ",") + name;
    }
    // Text blinks only where motion is welcome; elsewhere it stays in its shown phase.
    if (!blinking.empty()) {
        style += "@keyframes blink{50%{color:transparent}}\n"
                 "@media (prefers-reduced-motion:no-preference){" + blinking + "{animation:blink " + blink_period +
                 " step-end infinite}}\n";
    }
    return "<!DOCTYPE html>\n<html lang=en>\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">\n"
           "<title>" + title_ + "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n"
           "<h1>" + title_ + "</h1>\n";
}

std::string HtmlPage::end() { return "</body>\n</html>\n"; }
