// The highlight of the snap block: cells shown in inverted colours, each inverted once.
#pragma once
#include <stdint.h>

// Complements the three foreground and three background colour bits of the cell's
// attribute; intensity, blink and the character stay. Twice gives the cell back.
void invert_cell(uint16_t offset);

// The cells of rows top to bottom, columns left to right.
void invert_cells(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);

// One row or one column of the snap block, across its current width or height.
void invert_block_row(uint8_t row);
void invert_block_column(uint8_t column);
void invert_block();
