// POSIX names are bytes: a UTF-8 name is passed as it stands.
#include "tools/systems/native_files.h"

#include <fcntl.h>
#include <unistd.h>

int open_native(const std::string& path, int flags, unsigned mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

bool put_on_disk(int fd) { return ::fsync(fd) == 0; }

// Removed from its folder as soon as it is made.
std::FILE* open_unnamed_temporary() { return std::tmpfile(); }
