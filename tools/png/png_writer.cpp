// A PNG is its signature and chunks of a length, a type, the data and a CRC-32 of the
// type and data: IHDR (the size and pixel kind), PLTE, IDAT (the zlib stream of the
// rows, each after its filter byte) and IEND.
#include "tools/png/png_writer.h"

#include <zlib.h>

#include <string>

#include "tools/core/tool_error.h"

namespace {

constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t palette_bit_depth = 8;
constexpr uint8_t palette_colour_type = 3;
constexpr uint8_t no_filter = 0;
constexpr int fastest_level = 1;

void append_big_endian(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// Starts a chunk of `type` at the end of `out`, its length to be filled in by end_chunk.
size_t begin_chunk(Bytes& out, const char (&type)[5]) {
    const size_t start = out.size();
    append_big_endian(out, 0);
    out.insert(out.end(), type, type + 4);
    return start;
}

// Fills in the length of the chunk begun at `start` and appends the CRC of its type and data.
void end_chunk(Bytes& out, size_t start) {
    const size_t typed = start + 4;
    const uint32_t length = uint32_t(out.size() - typed - 4);
    for (int i = 0; i < 4; ++i) out[start + size_t(i)] = uint8_t(length >> (24 - 8 * i));
    append_big_endian(out, uint32_t(crc32(crc32(0, nullptr, 0), out.data() + typed, uInt(length + 4))));
}

void append_chunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    const size_t start = begin_chunk(out, type);
    out.insert(out.end(), data.begin(), data.end());
    end_chunk(out, start);
}

}  // namespace

Bytes png_of(const Raster& raster) {
    Bytes out(signature, signature + sizeof signature);

    Bytes header;
    append_big_endian(header, raster.width);
    append_big_endian(header, raster.height);
    // Then deflate compression, the one filter method, no interlacing.
    header.insert(header.end(), {palette_bit_depth, palette_colour_type, 0, 0, 0});
    append_chunk(out, "IHDR", header);

    Bytes palette;
    for (const Rgb& colour : vga_palette) palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
    append_chunk(out, "PLTE", palette);

    Bytes rows;
    rows.reserve(size_t(raster.width + 1) * raster.height);
    for (unsigned y = 0; y < raster.height; ++y) {
        rows.push_back(no_filter);
        const auto row = raster.pixels.begin() + long(size_t(y) * raster.width);
        rows.insert(rows.end(), row, row + raster.width);
    }
    // The stream is written straight into its chunk.
    const size_t start = begin_chunk(out, "IDAT");
    const size_t data = out.size();
    uLongf stream_bytes = compressBound(uLong(rows.size()));
    out.resize(data + stream_bytes);
    const int result = compress2(out.data() + data, &stream_bytes, rows.data(), uLong(rows.size()), fastest_level);
    if (result != Z_OK) input_error(std::string("cannot make the PNG: ") + zError(result));
    out.resize(data + stream_bytes);
    end_chunk(out, start);

    append_chunk(out, "IEND", {});
    return out;
}
