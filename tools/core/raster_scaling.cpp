// Each row is widened once; the rows that repeat it are copies.
#include "tools/core/raster_scaling.h"

#include <algorithm>

namespace {

constexpr unsigned crt_width_parts = 4, crt_height_parts = 3;

}  // namespace

Raster scaled(Raster raster, unsigned scale, bool crt_aspect) {
    if (scale == 1 && !crt_aspect) return raster;
    const unsigned width = raster.width * scale;
    const unsigned height = crt_aspect ? width * crt_height_parts / crt_width_parts : raster.height * scale;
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
