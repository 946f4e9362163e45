// The LOCATE window beside the snap block's top-left corner, with its pointer.
#pragma once
#include <stdint.h>

// Saves the screen under the window and its pointer, then draws both for the anchor
// (the block's top-left corner): below it when its row is 15 or less, else above;
// right of it when its column is 40 or less, else left.
void show_locate_window(uint8_t anchor_row, uint8_t anchor_column);
