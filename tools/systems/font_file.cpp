// Fonts through zlib's gzread, which reads a file that is not gzipped as it stands.
#include "tools/systems/font_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"

FontFile::FontFile(const std::string& path) : name_(input_name(path)) {
    // gzclose closes what it was given: standard input is read through a copy.
    const int fd = path == standard_input_name ? ::dup(STDIN_FILENO) : open_native(path, O_RDONLY);
    file_ = fd < 0 ? nullptr : gzdopen(fd, "rb");
    if (!file_) {
        const int failure = errno;
        if (fd >= 0) ::close(fd);
        errno = failure;
        throw ToolError{exit_usage, "cannot read font " + name_ + ": " + std::strerror(errno)};
    }
    remember_input(fd, name_);
}

FontFile::~FontFile() { gzclose(file_); }

size_t FontFile::read(uint8_t* into, size_t count) {
    const int got = gzread(file_, into, unsigned(count));
    if (got < 0) {
        int zlib_error;
        const char* message = gzerror(file_, &zlib_error);
        if (zlib_error == Z_ERRNO) {
            throw ToolError{exit_usage, "cannot read font " + name_ + ": " + std::strerror(errno)};
        }
        // zlib's message begins with the file's name.
        input_error(std::string("damaged font ") + message);
    }
    return size_t(got);
}
