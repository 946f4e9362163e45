// A spool through stdio on the system's unnamed temporary file.
#include "tools/systems/spool.h"

#include <algorithm>

#include "tools/systems/native_files.h"
#include "tools/systems/output_writes.h"

Spool::Spool() : file_(open_unnamed_temporary()) {}

Spool::~Spool() {
    if (file_) std::fclose(file_);
}

// The file has one position for reading and writing: the seek to its end lets a write follow a
// read, and rewind must come before the bytes are read back.
void Spool::add(const Bytes& more) {
    if (!file_) {
        held_.insert(held_.end(), more.begin(), more.end());
    } else if (std::fseek(file_, 0, SEEK_END) != 0 || std::fwrite(more.data(), 1, more.size(), file_) != more.size()) {
        write_failure(name_);
    }
}

void Spool::rewind() {
    read_from_held_ = 0;
    if (file_ && std::fseek(file_, 0, SEEK_SET) != 0) write_failure(name_);
}

size_t Spool::read(uint8_t* into, size_t count) {
    if (!file_) {
        // With 10 bytes held and 8 of them read, a count of 4 gets 2, and the next call gets 0.
        const size_t got = std::min(count, held_.size() - read_from_held_);
        std::copy_n(held_.begin() + long(read_from_held_), got, into);
        read_from_held_ += got;
        return got;
    }
    const size_t got = std::fread(into, 1, count, file_);
    // A short count alone is the end of the file, not a failure.
    if (got < count && std::ferror(file_)) write_failure(name_);
    return got;
}
