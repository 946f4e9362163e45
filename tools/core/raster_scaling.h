// Pictures of screens drawn larger, and in the shape a CRT gave them.
#pragma once
#include "tools/core/screen_raster.h"

inline constexpr unsigned largest_scale = 4;

// `raster` with each pixel a square of `scale` pixels (1 to largest_scale); with
// `crt_aspect` its rows are also repeated, the nearest row for each, to the 4:3
// picture a monitor showed (640 x 400 as 640 x 480).
Raster scaled(Raster raster, unsigned scale, bool crt_aspect);
