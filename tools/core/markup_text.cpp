// Quotes are left as they stand: text between elements needs no more.
#include "tools/core/markup_text.h"

#include "tools/core/screen_raster.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

}  // namespace

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string css_colour(uint8_t colour) {
    const Rgb& c = vga_palette[colour];
    return {'#', hex_digits[c.red >> 4], hex_digits[c.green >> 4], hex_digits[c.blue >> 4]};
}
