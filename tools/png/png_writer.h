// Rasters as PNG files of 8-bit palette indices: the few chunks a picture needs around
// zlib's stream, so that every build of the tool writes the same bytes.
#pragma once
#include "tools/core/bytes.h"
#include "tools/core/screen_raster.h"

// The PNG of `raster` over the VGA palette, written for speed: no row filters, and
// zlib's fastest level, which the repetition of text cells still compresses well.
Bytes png_of(const Raster& raster);
