// Output files through a temporary file and a rename.
#include "tools/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/tool_error.h"

[[noreturn]] static void write_failure(const std::string& path) {
    throw ToolError{exit_undecodable, "cannot write " + path + ": " + std::strerror(errno)};
}

void write_output_file(const std::string& path, const Bytes& bytes, bool append) {
    Bytes content;
    if (append) {
        std::ifstream old(path, std::ios::binary);
        if (old) content.assign(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>());
    }
    content.insert(content.end(), bytes.begin(), bytes.end());

    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) write_failure(path);
    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    const ssize_t written = ::write(fd, content.data(), content.size());
    const bool ok = written == ssize_t(content.size()) && ::fsync(fd) == 0;
    const int saved_errno = errno;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        errno = ok ? errno : saved_errno;
        std::remove(temporary.c_str());
        write_failure(path);
    }
}
