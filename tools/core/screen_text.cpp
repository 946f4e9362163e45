// The rows cell by cell: the glyph of each cell, and an SGR sequence wherever the attribute changes.
#include "tools/core/screen_text.h"


namespace {

constexpr char reset[] = "\x1b[0m";

std::string rgb_parameters(const Rgb& colour) {
    return std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";" + std::to_string(colour.blue);
}

// Sets all of the attribute's look from a reset, so that nothing of the run before stays.
std::string attribute_sequence(uint8_t attribute, AttributeBit7 bit7) {
    return "\x1b[0;38;2;" + rgb_parameters(vga_palette[foreground_of(attribute)]) + ";48;2;" +
           rgb_parameters(vga_palette[background_of(attribute, bit7)]) + (blinks(attribute, bit7) ? ";5m" : "m");
}

}  // namespace

std::string page_as_text(const CellPage& page, const TextOptions& options) {
    std::string text;
    const bool coloured = options.colours == TextColours::sgr;
    for (unsigned row = 0; row < page.rows; ++row) {
        for (unsigned column = 0; column < page.columns; ++column) {
            const size_t offset = page.offset(row, column);
            const uint8_t attribute = page.cells[offset + 1];
            if (coloured && (column == 0 || attribute != page.cells[offset + 1 - cell_step])) {
                text += attribute_sequence(attribute, options.bit7);
            }
            text += options.glyphs.glyph(page.cells[offset]);
        }
        if (coloured) text += reset;
        text += '\n';
    }
    return text;
}
