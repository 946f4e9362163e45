// Pages and screens: a screen is the page of 80 x 25 cells.
#include "tools/core/cell_page.h"

#include <algorithm>

// Builds pages of character and attribute pairs and converts between them and fixed 80 x 25
// screens; corners are inclusive, so a page needs at least one row and column here.
PageArea whole_page(const CellPage& page) { return {0, 0, page.rows - 1, page.columns - 1}; }

CellPage blank_page(unsigned columns, unsigned rows) {
    CellPage page{columns, rows, {}};
    page.cells.resize(size_t(columns) * rows * cell_step);
    for (size_t i = 0; i < page.cells.size(); i += cell_step) {
        page.cells[i] = ' ';
        page.cells[i + 1] = blank_attribute;
    }
    return page;
}

CellPage page_of_screen(const Screen& screen) {
    return {screen_columns, screen_rows, std::vector<uint8_t>(screen.begin(), screen.end())};
}

Screen first_screen(const CellPage& page) {
    // Starting from blanks fills whatever a narrower or shorter page leaves uncovered. From a
    // 132-column page each row gives its first 80 cells, 160 bytes.
    Screen screen = blank_screen();
    const unsigned columns = std::min<unsigned>(page.columns, screen_columns);
    for (unsigned row = 0; row < std::min<unsigned>(page.rows, screen_rows); ++row) {
        const auto from = page.cells.begin() + long(page.offset(row, 0));
        std::copy(from, from + long(columns * cell_step), screen.begin() + screen_offset(uint8_t(row), 0));
    }
    return screen;
}
