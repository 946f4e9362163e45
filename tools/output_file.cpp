// Output files: a regular file through a temporary file and a rename, anything else in place.
#include "tools/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "tools/input_file.h"
#include "tools/tool_error.h"

namespace {

[[noreturn]] void write_failure(const std::string& name) {
    throw ToolError{exit_undecodable, "cannot write " + name + ": " + std::strerror(errno)};
}

// Writes all of `bytes`; on failure errno says why, a short write included.
bool write_all(int fd, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

// The temporary file goes beside `target`, under a short name that stays within
// NAME_MAX whatever the target's name.
std::string temporary_beside(const std::string& target) {
    const size_t slash = target.rfind('/');
    return (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".panoclip.XXXXXX";
}

// Writes `content` beside `target` and renames it over `target`, so that a failure
// leaves `target` as it was.
void replace_through_rename(const std::string& name, const std::string& target, const Bytes& content, mode_t mode) {
    std::string temporary = temporary_beside(target);
    const int fd = mkstemp(temporary.data());
    if (fd < 0) write_failure(name);
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, content) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        std::remove(temporary.c_str());
        errno = failure;
        write_failure(name);
    }
}

// A device, a FIFO or a file with other hard links is written where it is: renaming a
// new file over it would replace the device or split the links. A failed append to a
// regular file is cut back to the old length.
void write_in_place(const std::string& path, const struct stat& old, const Bytes& bytes, bool append) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC));
    if (fd < 0) write_failure(path);
    if (!write_all(fd, bytes)) {
        const int failure = errno;
        if (append && S_ISREG(old.st_mode)) (void)::ftruncate(fd, old.st_size);
        ::close(fd);
        errno = failure;
        write_failure(path);
    }
    if (::close(fd) != 0) write_failure(path);
}

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

void write_output_file(const std::string& path, const Bytes& bytes, bool append) {
    struct stat old;
    if (::stat(path.c_str(), &old) != 0) {
        struct stat link;
        // A link to nothing: renaming a file over it would replace the link.
        if (errno != ENOENT || ::lstat(path.c_str(), &link) == 0) write_failure(path);
        replace_through_rename(path, path, bytes, new_file_mode());
        return;
    }
    if (S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        write_failure(path);
    }
    if (!S_ISREG(old.st_mode) || old.st_nlink > 1) {
        write_in_place(path, old, bytes, append);
        return;
    }
    // The rename would replace a file that may not be written.
    if (::access(path.c_str(), W_OK) != 0) write_failure(path);
    Bytes content;
    if (append) content = InputFile(path, exit_undecodable).read_at_most(SIZE_MAX);
    content.insert(content.end(), bytes.begin(), bytes.end());
    char target[PATH_MAX];
    if (!::realpath(path.c_str(), target)) write_failure(path);
    replace_through_rename(path, target, content, old.st_mode & 07777);
}

void write_standard_output(const std::string& text) {
    if (!write_all(STDOUT_FILENO, Bytes(text.begin(), text.end()))) write_failure("standard output");
}
