// The snap block, its display location, and how the block is lifted off the text page.
#pragma once
#include <stdint.h>

#include "console/text_page.h"

// Inclusive corners; top <= bottom <= 24 and left <= right <= 79.
struct SnapBlock {
    uint8_t top;
    uint8_t left;
    uint8_t bottom;
    uint8_t right;
};

// Where a saved block is to be shown again.
struct DisplayLocation {
    uint8_t row;
    uint8_t column;
};

struct BlockGeometry {
    uint16_t start_offset;  // screen offset of the top-left cell
    uint16_t width;         // cells per row, 1 to 80
    uint16_t height;        // rows, 1 to 25
};

inline constexpr SnapBlock whole_screen = {0, 0, screen_rows - 1, screen_columns - 1};

extern SnapBlock snap_block;
extern DisplayLocation display_location;
extern BlockGeometry geometry;

// Sets `geometry` from `snap_block`. Every encoder calls it before reading the screen.
void compute_geometry();

// Plane size P: the number of cells in the block.
inline uint16_t plane_size() { return uint16_t(geometry.width * geometry.height); }

// Fills the work buffer with the character plane, then the attribute plane,
// and returns their length 2P.
uint16_t capture_planes();
