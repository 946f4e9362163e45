// The tenths clock: tenths of a second within the hour, from the DOS time of day.
#pragma once
#include <stdint.h>

inline constexpr uint16_t tenths_per_hour = 36000;

uint16_t tenths_clock();

// Tenths gone since `start`, also across the turn of the hour.
uint16_t tenths_since(uint16_t start);
