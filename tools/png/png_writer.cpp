// A PNG is its signature and chunks of a length, a type, the data and a CRC-32 of the
// type and data: IHDR (the size and pixel kind), PLTE, IDAT (the zlib stream of the
// rows, each after its filter byte) and IEND.
#include "tools/png/png_writer.h"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <string>

#include "tools/core/tool_error.h"

namespace {

constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Two pixels a byte, the left one in the high half: 16 colours need no more, and zlib
// has half the bytes to compress.
constexpr uint8_t palette_bit_depth = 4;
constexpr unsigned pixels_per_byte = 8 / palette_bit_depth;
constexpr uint8_t palette_colour_type = 3;
constexpr uint8_t no_filter = 0;
constexpr int fastest_level = 1;
// A window of a few packed rows and a small hash table: a screen's repetition lies
// within a row and in the rows just above it, and a small state costs the process
// fewer fresh pages than zlib's default of over 256 KiB.
constexpr int window_bits = 15;
constexpr int memory_level = 6;
// How much room the stream's bytes are given at a time as it grows, and the least that
// deflate is handed.
constexpr size_t stream_room = 16384;
constexpr size_t least_room = 1024;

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

// Eight pixels, one a byte in memory order, as the four bytes that hold them in the row:
// the even bytes of (v << 4 | v >> 8) hold the pairs, gathered by halves.
static_assert(std::endian::native == std::endian::little, "the pixels are taken as little-endian words");
uint32_t packed_eight(const uint8_t* pixels) {
    uint64_t v;
    std::memcpy(&v, pixels, sizeof v);
    v = (v << 4 | v >> 8) & 0x00FF00FF00FF00FF;
    v = (v | v >> 8) & 0x0000FFFF0000FFFF;
    return uint32_t(v | v >> 16);
}

// A row of pixels two a byte, the left one in the high half; an odd last pixel takes the
// high half of its byte, the low half left 0.
void pack_row(const uint8_t* pixels, unsigned width, uint8_t* packed) {
    unsigned x = 0;
    for (; x + 8 <= width; x += 8, packed += 4) {
        const uint32_t four = packed_eight(pixels + x);
        std::memcpy(packed, &four, sizeof four);
    }
    for (; x + 1 < width; x += 2) *packed++ = uint8_t(pixels[x] << 4 | pixels[x + 1]);
    if (x < width) *packed = uint8_t(pixels[x] << 4);
}

[[noreturn]] void stream_failure(int result) { input_error(std::string("cannot make the PNG: ") + zError(result)); }

// zlib's stream of the rows appended to `out` row by row, so that the packed picture is
// never held whole.
class RowStream {
public:
    explicit RowStream(Bytes& out) : out_(out), end_(out.size()) {
        const int result = deflateInit2(&stream_, fastest_level, Z_DEFLATED, window_bits, memory_level,
                                        Z_DEFAULT_STRATEGY);
        if (result != Z_OK) stream_failure(result);
    }
    ~RowStream() { deflateEnd(&stream_); }
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    void add(Bytes& row) { pump(row.data(), row.size(), Z_NO_FLUSH); }
    void finish() {
        pump(nullptr, 0, Z_FINISH);
        out_.resize(end_);
    }

private:
    // Deflates until all the input is taken (and, finishing, the stream has ended).
    void pump(uint8_t* bytes, size_t size, int flush) {
        stream_.next_in = bytes;
        stream_.avail_in = uInt(size);
        for (;;) {
            if (out_.size() - end_ < least_room) out_.resize(out_.size() + stream_room);
            stream_.next_out = out_.data() + end_;
            stream_.avail_out = uInt(out_.size() - end_);
            const int result = deflate(&stream_, flush);
            end_ = out_.size() - stream_.avail_out;
            if (result == Z_STREAM_END || (flush == Z_NO_FLUSH && stream_.avail_out > 0)) return;
            if (result != Z_OK && result != Z_BUF_ERROR) stream_failure(result);
        }
    }

    Bytes& out_;
    size_t end_;  // of the bytes written: `out_` holds room beyond it until the finish
    z_stream stream_{};
};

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

    const size_t start = begin_chunk(out, "IDAT");
    {
        RowStream stream(out);
        Bytes row(1 + (raster.width + pixels_per_byte - 1) / pixels_per_byte);
        row[0] = no_filter;
        for (unsigned y = 0; y < raster.height; ++y) {
            pack_row(raster.pixels.data() + size_t(y) * raster.width, raster.width, row.data() + 1);
            stream.add(row);
        }
        stream.finish();
    }
    end_chunk(out, start);

    append_chunk(out, "IEND", {});
    return out;
}
