// Each row is widened once; the rows that repeat it are copies.
#include "tools/core/raster_scaling.h"

#include <algorithm>

#include "tools/core/psf_font.h"

namespace {

constexpr unsigned crt_width_parts = 4, crt_height_parts = 3;

}  // namespace

PictureSize enlarged_size(const PictureSize& drawn, unsigned cell_width, const Enlargement& enlargement) {
    const unsigned width = drawn.width * enlargement.scale, height = drawn.height * enlargement.scale;
    if (!enlargement.crt_aspect) return {width, height};
    // The whole screen's rows stretched to 3/4 of its width, rounded to the nearest row.
    const uint64_t screen_width = screen_columns * cell_width, screen_height = screen_rows * glyph_rows;
    const uint64_t parts = crt_width_parts * screen_height;
    return {width, unsigned((uint64_t(height) * screen_width * crt_height_parts + parts / 2) / parts)};
}

Raster enlarged(Raster raster, unsigned cell_width, const Enlargement& enlargement) {
    if (enlargement.scale == 1 && !enlargement.crt_aspect) return raster;
    const unsigned scale = enlargement.scale;
    const auto [width, height] = enlarged_size({raster.width, raster.height}, cell_width, enlargement);
    Raster out{width, height, std::vector<uint8_t>(size_t(width) * height)};
    std::vector<uint8_t> wide(width);
    unsigned widened = raster.height;  // the source row in `wide`; none yet
    for (unsigned y = 0; y < height; ++y) {
        const unsigned source = unsigned(uint64_t(y) * raster.height / height);
        if (source != widened) {
            const uint8_t* row = raster.pixels.data() + size_t(source) * raster.width;
            for (unsigned x = 0; x < raster.width; ++x) std::fill_n(wide.begin() + long(x * scale), scale, row[x]);
            widened = source;
        }
        std::copy(wide.begin(), wide.end(), out.pixels.begin() + long(size_t(y) * width));
    }
    return out;
}
