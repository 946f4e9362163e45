// Input files through read(2), so that an error is a message, not an exception.
#include "tools/systems/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/core/tool_error.h"
#include "tools/systems/native_files.h"

namespace {

// Reads files through descriptors and keeps one process-wide list of the inputs opened, which
// remember_input fills and refuse_an_input searches by identity, not by path. An InputFile joins
// the list on opening unless told not to, so an output is checked only against inputs opened
// before it.
struct RememberedInput {
    FileIdentity identity;
    std::string name;
};

std::vector<RememberedInput>& remembered_inputs() {
    static std::vector<RememberedInput> inputs;
    return inputs;
}

}  // namespace

void remember_input(int fd, const std::string& name) {
    if (const std::optional<FileIdentity> identity = identity_of_descriptor(fd)) {
        remembered_inputs().push_back({*identity, name});
    }
}

void refuse_an_input(const std::string& out, const std::optional<FileIdentity>& identity) {
    if (!identity) return;
    for (const RememberedInput& input : remembered_inputs()) {
        if (input.identity == *identity) {
            usage_error("cannot write " + out + ": it is the input " + input.name +
                        ", which writing it would lose; give another OUT");
        }
    }
}

std::string input_name(const std::string& path) { return path == standard_input_name ? "standard input" : path; }

InputFile::InputFile(const std::string& path, int exit_code, bool is_input)
    : name_(input_name(path)), exit_code_(exit_code), standard_input_(path == standard_input_name) {
    fd_ = standard_input_ ? STDIN_FILENO : open_native(path, O_RDONLY);
    if (fd_ < 0) fail();
    if (is_input) remember_input(fd_, name_);
}

InputFile::~InputFile() {
    // Standard input was not opened here, so it stays open for the rest of the process.
    if (!standard_input_) ::close(fd_);
}

void InputFile::fail() const {
    // errno must still be that of the failed call, so nothing that could change it may come before
    // this.
    throw ToolError{exit_code_, "cannot read " + name_ + ": " + std::strerror(errno)};
}

// Less than `count` comes back only at the end of the input: a pipe giving 60 bytes and then 40
// fills a request for 100.
size_t InputFile::read(uint8_t* into, size_t count) {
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
    InputFile file(path, exit_code, false);
    // Passing false keeps an output's own file off the list, where it would make refuse_an_input
    // reject that output.
    return read_at_most(file, SIZE_MAX);
}
