// Text screens as the VGA draws them: a pixel per dot, each the number of one of the 16
// colours of the VGA's standard palette.
#pragma once
#include <stdint.h>

#include <array>
#include <optional>
#include <vector>

#include "tools/core/cell_page.h"
#include "tools/core/psf_font.h"

struct Rgb {
    uint8_t red, green, blue;
};

inline constexpr unsigned vga_colour_count = 16;
extern const std::array<Rgb, vga_colour_count> vga_palette;

// What attribute bit 7 means: blinking text (drawn here in its shown phase, the
// background from bits 4-6) or, as iCE colours, a bright background.
enum class AttributeBit7 { blink, bright_background };

// What bit 7 means for an image: what the user `chosen`, else what its file asks for
// (`ice_colours`), else blink, as on the VGA.
constexpr AttributeBit7 bit7_meaning(std::optional<AttributeBit7> chosen, bool ice_colours) {
    return chosen.value_or(ice_colours ? AttributeBit7::bright_background : AttributeBit7::blink);
}

// The colour numbers of an attribute: the foreground from bits 0-3, the background from
// bits 4-6, and from bit 7 too when it brightens the background.
constexpr uint8_t foreground_of(uint8_t attribute) { return attribute & 0x0F; }
constexpr uint8_t background_of(uint8_t attribute, AttributeBit7 bit7) {
    return uint8_t(attribute >> 4 & (bit7 == AttributeBit7::blink ? 0x07 : 0x0F));
}
constexpr bool blinks(uint8_t attribute, AttributeBit7 bit7) { return bit7 == AttributeBit7::blink && attribute & 0x80; }

struct RasterOptions {
    unsigned cell_width;  // 8, or 9 with the VGA's ninth column
    AttributeBit7 bit7;
};

struct Raster {
    unsigned width, height;
    std::vector<uint8_t> pixels;  // colour numbers, row by row from the top-left
};

// The cells of `area` of the page in `font`'s glyphs, 16 pixels a row: a screen is 400
// pixels tall. In 9-pixel cells the ninth column is background, except for C0h-DFh,
// whose line-drawing glyphs it extends.
Raster draw_page(const CellPage& page, const Font& font, const RasterOptions& options, const PageArea& area);

// Whether the glyph of `code` goes on into the ninth column of a 9-pixel cell.
constexpr bool extends_into_ninth_column(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }
