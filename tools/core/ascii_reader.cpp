// A line's cells are written over a blank page as they come, so a cut costs nothing;
// the page grows by a row as a line reaches it.
#include "tools/core/ascii_reader.h"

#include <algorithm>

namespace {

constexpr uint8_t line_feed = 0x0A, carriage_return = 0x0D;

}  // namespace

TextPage interpret_ascii(const uint8_t* text, size_t length, unsigned columns) {
    TextPage shown{blank_page(columns, screen_rows), false};
    CellPage& page = shown.page;
    unsigned row = 0, column = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = text[i];
        if (byte == line_feed) {
            ++row;
            column = 0;
            continue;
        }
        const bool ends_line = byte == carriage_return && i + 1 < length && text[i + 1] == line_feed;
        if (ends_line || column >= columns) continue;
        if (row >= most_page_rows) {
            shown.rows_cut = true;
            break;
        }
        if (row >= page.rows) {
            const CellPage blanks = blank_page(columns, row + 1 - page.rows);
            page.cells.insert(page.cells.end(), blanks.cells.begin(), blanks.cells.end());
            page.rows = row + 1;
        }
        page.cells[page.offset(row, column++)] = byte;
    }
    return shown;
}
