// The canonical Huffman decoder of the help pages. Its state is two fixed cells, as
// the session stack has no room to spare.
#include "menus/help_unpacker.h"

#include "menus/help_code.h"

namespace {

constexpr uint8_t first_bit = 0x80;

constinit const uint8_t* stream_byte = help_stream;
constinit uint8_t stream_bit = first_bit;

uint8_t next_bit() {
    const uint8_t bit = *stream_byte & stream_bit;
    stream_bit >>= 1;
    if (!stream_bit) {
        stream_bit = first_bit;
        ++stream_byte;
    }
    return bit != 0;
}

// Each code length's codes follow on from the shorter ones', so `rank`, the code read
// so far less the first code of its length, picks a byte once it is below that
// length's count.
uint8_t next_byte() {
    uint8_t rank = 0;
    uint8_t first = 0;  // in help_code_bytes, of the current length
    const uint8_t* count = help_code_counts;
    for (;;) {
        rank = uint8_t(rank * 2 + next_bit());
        if (rank < *count) return help_code_bytes[first + rank];
        rank = uint8_t(rank - *count);
        first = uint8_t(first + *count++);
    }
}

}  // namespace

void unpack_help_page(uint8_t page, char* bytes) {
    stream_byte = help_stream;
    stream_bit = first_bit;
    char* at = bytes;
    uint8_t previous = 1;
    for (;;) {
        const uint8_t byte = next_byte();
        *at++ = char(byte);
        if (!(byte | previous)) {  // an empty text: the page's end
            if (!page--) return;
            at = bytes;
        }
        previous = byte;
    }
}
