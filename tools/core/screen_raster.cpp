// One pass per pixel row: each cell's glyph row becomes its 8 pixels through a table of
// masks, so that a cell costs two lookups, two masks and one 8-byte store.
#include "tools/core/screen_raster.h"

#include <bit>
#include <cstring>

const std::array<Rgb, vga_colour_count> vga_palette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr uint64_t every_byte = 0x0101010101010101;

// For each glyph row, the 8 pixel bytes in memory order: FFh where the glyph is drawn.
constexpr std::array<uint64_t, 256> make_glyph_row_masks() {
    std::array<uint64_t, 256> masks{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned pixel = 0; pixel < glyph_width; ++pixel) {
            if (bits & (0x80 >> pixel)) masks[bits] |= uint64_t(0xFF) << (8 * pixel);
        }
    }
    return masks;
}
constexpr std::array<uint64_t, 256> glyph_row_masks = make_glyph_row_masks();
static_assert(std::endian::native == std::endian::little, "the masks are laid out for little-endian stores");

struct CellColours {
    uint64_t foreground, background;  // the colour number in each of 8 bytes
    uint8_t ninth_foreground;         // the foreground if the glyph reaches the ninth column, else background
};

}  // namespace

Raster draw_page(const CellPage& page, const Font& font, const RasterOptions& options, const PageArea& area) {
    const unsigned cell_width = options.cell_width;
    const unsigned columns = area.columns(), rows = area.rows();
    Raster raster{columns * cell_width, rows * glyph_rows, {}};
    raster.pixels.resize(size_t(raster.width) * raster.height);
    uint8_t* out = raster.pixels.data();
    for (unsigned row = area.top; row <= area.bottom; ++row) {
        const uint8_t* cells = page.cells.data() + page.offset(row, area.left);
        CellColours colours[widest_page];
        for (unsigned column = 0; column < columns; ++column) {
            const uint8_t code = cells[cell_step * column], attribute = cells[cell_step * column + 1];
            const uint8_t foreground = foreground_of(attribute), background = background_of(attribute, options.bit7);
            const bool extends = extends_into_ninth_column(code);
            colours[column] = {foreground * every_byte, background * every_byte, extends ? foreground : background};
        }
        for (unsigned line = 0; line < glyph_rows; ++line) {
            for (unsigned column = 0; column < columns; ++column) {
                const uint8_t bits = font[cells[cell_step * column]][line];
                const uint64_t mask = glyph_row_masks[bits];
                const CellColours& c = colours[column];
                const uint64_t pixels = (c.foreground & mask) | (c.background & ~mask);
                std::memcpy(out, &pixels, sizeof pixels);
                if (cell_width > glyph_width) {
                    out[glyph_width] = (bits & 1) ? c.ninth_foreground : uint8_t(c.background);
                }
                out += cell_width;
            }
        }
    }
    return raster;
}
