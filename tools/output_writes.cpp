// write(2) may write less than asked, and be interrupted before writing anything.
#include "tools/output_writes.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/tool_error.h"

// Reads errno when called, so nothing that may change errno can come between the failed call and
// this one.
void write_failure(const std::string& name) {
    throw ToolError{exit_undecodable, "cannot write " + name + ": " + std::strerror(errno)};
}

bool write_all(int fd, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // A write of nothing sets no errno, and retrying could loop for ever.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

void write_output_file(const std::string& path, const Bytes& bytes, bool append) {
    // Creating the output and committing it are separate steps; callers with work to do in between
    // use PendingOutput directly.
    PendingOutput(path, bytes, append).commit();
}

void write_standard_output(const std::string& text) {
    if (!write_all(STDOUT_FILENO, Bytes(text.begin(), text.end()))) write_failure("standard output");
}
