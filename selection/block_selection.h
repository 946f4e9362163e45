// Block selection: the user moves the snap block's corners on the frozen screen.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

inline constexpr uint8_t top_left_corner = 1;
inline constexpr uint8_t bottom_right_corner = 2;

// The corner that the arrows and jumps move; kept from one selection to the next.
extern uint8_t current_corner;

// Main-menu key B: shows the block inverted, moves its corners until Return, puts
// the display location on its top-left corner and previews the sizes again.
MenuEnding select_block();
