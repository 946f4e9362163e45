// Input files through read(2), so that an error is a message, not an exception.
#include "tools/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/native_files.h"
#include "tools/tool_error.h"

// The descriptor is opened here and closed by the destructor. When opening fails, fail() throws
// before construction ends, so the destructor does not run on a negative descriptor.
InputFile::InputFile(const std::string& path, int exit_code) : path_(path), exit_code_(exit_code) {
    fd_ = open_native(path, O_RDONLY);
    if (fd_ < 0) fail();
}

InputFile::~InputFile() { ::close(fd_); }

void InputFile::fail() const { throw ToolError{exit_code_, "cannot read " + path_ + ": " + std::strerror(errno)}; }

size_t InputFile::read(uint8_t* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        // read(2) may return less than asked before the end, so only a result of 0 ends the loop.
        const auto got = ::read(fd_, into + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail();
        if (got == 0) break;
        done += size_t(got);
    }
    return done;
}

Bytes InputFile::read_at_most(size_t limit) {
    Bytes bytes;
    uint8_t chunk[65536];
    while (bytes.size() < limit) {
        // A limit of 100,000 asks for 65,536 bytes, then 34,464.
        const size_t wanted = std::min(sizeof chunk, limit - bytes.size());
        const size_t got = read(chunk, wanted);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted) break;
    }
    return bytes;
}
