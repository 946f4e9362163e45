// Run-length encoder: a run of the fill byte, then up to 31 literals, per record.
#include "encoders/run_length.h"

#include "console/work_areas.h"

static_assert(longest_stream(4000) == stream_area_size, "the stream area holds the longest stream");
// Each record adds at most 2 bytes to what it read: a stream written from
// stream_lead_bytes before the planes stays behind the plane bytes still to be read.
static_assert(longest_stream(4000) - 4000 <= stream_lead_bytes, "the stream's lead over the planes holds");

// Four equal bytes from `p` on start the next record's run; bytes past the end
// count as different from every byte.
static bool four_equal_at(const uint8_t* input, uint16_t p, uint16_t length) {
    if (p + 3 >= length) return false;
    const uint8_t b = input[p];
    return input[p + 1] == b && input[p + 2] == b && input[p + 3] == b;
}

static uint8_t* put_record_header(uint8_t* out, uint16_t run, uint16_t literals, uint8_t fill) {
    const uint16_t control = uint16_t(run + literals * literal_count_unit);
    *out++ = uint8_t(control);
    *out++ = uint8_t(control >> 8);
    *out++ = fill;
    return out;
}

uint16_t compress_planes(const uint8_t* input, uint16_t length) {
    uint8_t* const stream = stream_area();
    uint8_t* out = stream;
    uint16_t p = 0;
    for (;;) {
        const uint8_t fill = input[p++];
        uint16_t run = 1;
        while (p < length && input[p] == fill && run < longest_run) {
            ++run;
            ++p;
        }
        if (p == length) {
            out = put_record_header(out, run, 0, fill);
            return uint16_t(out - stream);
        }
        // The last input byte is never a literal: it becomes the final record.
        const uint16_t first_literal = p;
        while (!four_equal_at(input, p, length) && p != length - 1) {
            ++p;
            if (p - first_literal == most_literals) break;
        }
        const uint16_t literals = uint16_t(p - first_literal);
        out = put_record_header(out, run, literals, fill);
        for (uint16_t i = 0; i < literals; ++i) *out++ = input[first_literal + i];
    }
}
