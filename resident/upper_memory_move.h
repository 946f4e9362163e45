// Installation in upper memory: the resident copy moved into an upper memory block.
#pragma once
#include <stdint.h>

// An upper memory block of `paragraphs` for the resident copy, or 0 when DOS
// offers none (DOS before 5, no upper memory, none large enough). DOS's allocation
// strategy and upper memory link are as they were afterwards.
uint16_t allocate_upper_block(uint16_t paragraphs);

// Copies the PSP and the resident image to the block at `upper` and makes it a
// program of its own there, named PANOCLIP for memory listings.
void move_resident_copy(uint16_t upper);
