// Saving the cells under a window into the work buffer and putting them back.
#pragma once
#include <stdint.h>

#include "console/text_page.h"

// The main menu's outer size, and the help window's area and place.
inline constexpr uint8_t menu_area_rows = 12;
inline constexpr uint8_t menu_area_cells = 52;
// The menu position keeps the whole menu on the screen.
inline constexpr uint8_t highest_menu_row = screen_rows - menu_area_rows;
inline constexpr uint8_t highest_menu_column = screen_columns - menu_area_cells;
inline constexpr uint8_t help_area_rows = 19;
inline constexpr uint8_t help_area_cells = 55;
inline constexpr uint16_t help_area_position = screen_offset(2, 13);

// Copies the rectangle into the work buffer and records it as the saved one.
void save_rectangle(uint16_t corner, uint8_t rows, uint8_t cells_per_row);
// Puts the saved rectangle back; the save stays valid.
void restore_rectangle();

void save_menu_area();
void save_help_area();
