// Input files through read(2), so that an error is a message, not an exception.
#include "tools/systems/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/core/tool_error.h"
#include "tools/systems/native_files.h"

namespace {

// Every byte read from standard input so far, and whether it has ended: a terminal is
// not asked for more once it has given an end.
struct StandardInput {
    Bytes kept;
    bool ended = false;
};

StandardInput& standard_input() {
    static StandardInput input;
    return input;
}

}  // namespace

std::string input_name(const std::string& path) { return path == standard_input_name ? "standard input" : path; }

InputFile::InputFile(const std::string& path, int exit_code)
    : name_(input_name(path)), exit_code_(exit_code), standard_input_(path == standard_input_name) {
    fd_ = standard_input_ ? STDIN_FILENO : open_native(path, O_RDONLY);
    if (fd_ < 0) fail();
}

InputFile::~InputFile() {
    if (!standard_input_) ::close(fd_);
}

void InputFile::fail() const {
    throw ToolError{exit_code_, "cannot read " + name_ + ": " + std::strerror(errno)};
}

size_t InputFile::read(uint8_t* into, size_t count) {
    if (!standard_input_) return read_descriptor(into, count);
    StandardInput& input = standard_input();
    const size_t replayed = std::min(count, input.kept.size() - replayed_);
    std::copy_n(input.kept.begin() + long(replayed_), replayed, into);
    size_t got = replayed;
    if (got < count && !input.ended) {
        got += read_descriptor(into + replayed, count - replayed);
        input.ended = got < count;
        input.kept.insert(input.kept.end(), into + replayed, into + got);
    }
    replayed_ += got;
    return got;
}

size_t InputFile::read_descriptor(uint8_t* into, size_t count) {
    size_t done = 0;
    while (done < count) {
        const auto got = ::read(fd_, into + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail();
        if (got == 0) break;
        done += size_t(got);
    }
    return done;
}

Bytes read_whole_file(const std::string& path, int exit_code) {
    InputFile file(path, exit_code);
    return read_at_most(file, SIZE_MAX);
}
