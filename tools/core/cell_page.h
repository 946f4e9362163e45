// Pages of text cells: a screen, or the whole of a text file, which may be taller or
// wider than a screen.
#pragma once
#include <stdint.h>

#include <vector>

#include "tools/core/screen_file.h"

// A text file's page has at most this many rows and columns: a page of them drawn in
// 9-pixel columns is 2,295 x 64,000 pixels, which a picture and its memory can hold.
inline constexpr unsigned most_page_rows = 4000;
inline constexpr unsigned widest_page = 255;
static_assert(widest_page >= screen_columns, "a screen is a page");

// A page of `rows` rows of `columns` cells, each its character and attribute, row by
// row from the top-left, as a screen lays them out.
struct CellPage {
    unsigned columns, rows;
    std::vector<uint8_t> cells;

    size_t offset(unsigned row, unsigned column) const { return (size_t(row) * columns + column) * cell_step; }
    bool is_one_screen() const { return columns == screen_columns && rows == screen_rows; }
};

// A rectangle of a page's cells, by its inclusive corners.
struct PageArea {
    unsigned top, left, bottom, right;

    unsigned columns() const { return right - left + 1; }
    unsigned rows() const { return bottom - top + 1; }
};

PageArea whole_page(const CellPage& page);

// A page of `rows` rows of `columns` blanks in the blank attribute.
CellPage blank_page(unsigned columns, unsigned rows);

CellPage page_of_screen(const Screen& screen);

// The page's top-left 80 x 25 cells, blanks where it is narrower.
Screen first_screen(const CellPage& page);

// The page that a text file's reader gives: `rows_cut` when the file runs on past
// most_page_rows rows, which are not shown.
struct TextPage {
    CellPage page;
    bool rows_cut;
};
