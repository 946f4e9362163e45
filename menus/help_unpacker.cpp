// The decoder of the help pages: canonical Huffman codes, then pair codes expanded.
// Its state is two fixed cells and the bytes after the page, as the session stack
// has no room to spare.
#include "menus/help_unpacker.h"

#include "menus/help_code.h"
#include "menus/help_pages.h"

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
// Not inlined: the unpacker's loop has no registers to spare for it.
[[gnu::noinline]] uint8_t next_code() {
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
    uint8_t waiting = 0;  // pairs' second halves, kept after the page's bytes
    char* at = bytes;
    uint8_t previous = 1;
    for (;;) {
        uint8_t code = waiting ? uint8_t(bytes[help_page_bytes + --waiting]) : next_code();
        while (code >= help_first_pair) {
            const uint8_t* pair = help_pairs + 2 * (code - help_first_pair);
            bytes[help_page_bytes + waiting++] = char(pair[1]);
            code = pair[0];
        }
        *at++ = char(code);
        if (!(code | previous)) {  // an empty text: the page's end
            if (!page--) return;
            at = bytes;
        }
        previous = code;
    }
}
