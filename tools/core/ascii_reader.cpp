// A line's cells are written over the blank screen as they come, so a cut costs nothing.
#include "tools/core/ascii_reader.h"

namespace {

constexpr uint8_t line_feed = 0x0A, carriage_return = 0x0D;

}  // namespace

Screen interpret_ascii(const Bytes& bytes) {
    Screen screen = blank_screen();
    unsigned row = 0, column = 0;
    for (size_t i = 0; i < bytes.size() && row < screen_rows; ++i) {
        const uint8_t byte = bytes[i];
        if (byte == line_feed) {
            ++row;
            column = 0;
            continue;
        }
        const bool ends_line = byte == carriage_return && i + 1 < bytes.size() && bytes[i + 1] == line_feed;
        if (!ends_line && column < screen_columns) screen[screen_offset(uint8_t(row), uint8_t(column++))] = byte;
    }
    return screen;
}
