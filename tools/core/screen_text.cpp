// The rows cell by cell: the glyph of each cell, and an SGR sequence wherever the attribute changes.
#include "tools/core/screen_text.h"

#include "tools/core/cp437.h"
#include "tools/core/screen_raster.h"

namespace {

constexpr char reset[] = "\x1b[0m";

std::string rgb_parameters(const Rgb& colour) {
    return std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";" + std::to_string(colour.blue);
}

// Sets all of the attribute's look from a reset, so that nothing of the run before stays.
std::string attribute_sequence(uint8_t attribute) {
    // Bit 7 blinks, as it does on the VGA unless a program turns it into intensity.
    constexpr AttributeBit7 bit7 = AttributeBit7::blink;
    return "\x1b[0;38;2;" + rgb_parameters(vga_palette[foreground_of(attribute)]) + ";48;2;" +
           rgb_parameters(vga_palette[background_of(attribute, bit7)]) + (blinks(attribute, bit7) ? ";5m" : "m");
}

}  // namespace

std::string screen_as_text(const Screen& screen, TextColours colours) {
    std::string text;
    for (uint8_t row = 0; row < screen_rows; ++row) {
        for (uint8_t column = 0; column < screen_columns; ++column) {
            const size_t offset = screen_offset(row, column);
            const uint8_t attribute = screen[offset + 1];
            if (colours == TextColours::sgr && (column == 0 || attribute != screen[offset + 1 - cell_step])) {
                text += attribute_sequence(attribute);
            }
            text += cp437_glyph(screen[offset]);
        }
        if (colours == TextColours::sgr) text += reset;
        text += '\n';
    }
    return text;
}
