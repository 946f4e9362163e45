// The search for a copy of this program that is resident already.
#pragma once
#include <stdint.h>

// The segment of a resident copy wherever DOS can have put it, in conventional or
// upper memory, or 0.
uint16_t find_resident_copy();
