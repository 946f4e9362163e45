// Checked stream expansion: one fill and one copy per record, as the display program does.
#include "encoders/stream_decoder.h"

#include "encoders/run_length.h"

// Walks the stream one record at a time, checking the bytes left to read and the room left to
// write before each copy. On false, the planes may already be partly filled.
bool expand_stream(const uint8_t* stream, size_t stream_length, uint8_t* planes, size_t plane_bytes) {
    size_t read = 0, written = 0;
    while (read < stream_length) {
        if (stream_length - read < record_header_bytes) return false;
        const uint16_t control = uint16_t(stream[read] | stream[read + 1] << 8);
        const uint8_t fill = stream[read + 2];
        read += record_header_bytes;
        // Control word 1005h is 4101, which splits into a run of 5 and 2 literals.
        const size_t run = control % literal_count_unit;
        const size_t literals = control / literal_count_unit;
        if (stream_length - read < literals || plane_bytes - written < run + literals) return false;
        for (size_t i = 0; i < run; ++i) planes[written++] = fill;
        for (size_t i = 0; i < literals; ++i) planes[written++] = stream[read++];
    }
    return written == plane_bytes;
}
