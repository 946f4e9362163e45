// The text page's geometry: 25 rows of 80 cells, each cell a character and an attribute.
#pragma once
#include <stdint.h>

inline constexpr uint8_t screen_rows = 25;
inline constexpr uint8_t screen_columns = 80;
inline constexpr uint16_t row_step = screen_columns * 2;
inline constexpr uint16_t cell_step = 2;
inline constexpr uint16_t text_page_bytes = screen_rows * row_step;

constexpr uint16_t screen_offset(uint8_t row, uint8_t column) { return uint16_t(row * row_step + column * cell_step); }
constexpr uint8_t row_of(uint16_t offset) { return uint8_t(offset / row_step); }
constexpr uint8_t column_of(uint16_t offset) { return uint8_t(offset % row_step / cell_step); }

// The place `rows` below and `columns` right of `from`: windows are placed from the menu position.
constexpr uint16_t offset_moved(uint16_t from, uint8_t rows, uint8_t columns) {
    return uint16_t(from + rows * row_step + columns * cell_step);
}
