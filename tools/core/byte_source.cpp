// Reading sources whole up to a limit, in pieces that keep the memory of a read bounded.
#include "tools/core/byte_source.h"

#include <algorithm>

Bytes read_at_most(ByteSource& source, size_t limit) {
    Bytes bytes;
    uint8_t chunk[65536];
    while (bytes.size() < limit) {
        const size_t wanted = std::min(sizeof chunk, limit - bytes.size());
        const size_t got = source.read(chunk, wanted);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted) break;
    }
    return bytes;
}

size_t MemorySource::read(uint8_t* into, size_t count) {
    const size_t got = std::min(count, size_ - offset_);
    std::copy_n(bytes_ + offset_, got, into);
    offset_ += got;
    return got;
}
