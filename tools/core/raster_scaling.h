// Pictures of screens drawn larger, and in the shape a CRT gave them.
#pragma once
#include <stdint.h>

#include "tools/core/screen_raster.h"

inline constexpr unsigned largest_scale = 4;

// The most pixels a picture has: a screen's is at most 2,880 x 2,160 (4,608,000), a
// page's no more than 256 MiB of pixels can hold.
inline constexpr uint64_t most_picture_pixels = uint64_t(1) << 28;

// How a picture is enlarged: each pixel a square of `scale` pixels (1 to largest_scale);
// with `crt_aspect` its rows also stretched to the shape that a monitor gave them, which
// showed the whole screen 4:3 (640 x 400 as 640 x 480, 720 x 400 as 720 x 540).
struct Enlargement {
    unsigned scale;
    bool crt_aspect;
};

struct PictureSize {
    unsigned width, height;
};

// The size of a picture of `drawn` pixels of cells `cell_width` pixels wide, enlarged: a
// part of the screen, and each row of a page taller than a screen, is stretched as the
// whole screen is, its height rounded.
PictureSize enlarged_size(const PictureSize& drawn, unsigned cell_width, const Enlargement& enlargement);

// `raster` enlarged to that size, each row of it the nearest row of `raster`.
Raster enlarged(Raster raster, unsigned cell_width, const Enlargement& enlargement);
