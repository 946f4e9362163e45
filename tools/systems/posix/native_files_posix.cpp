// POSIX names are bytes: a UTF-8 name is passed as it stands.
#include "tools/systems/native_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "tools/systems/output_target.h"

namespace {

// Opens `path` with `flags` and applies `sync` to it. False with errno set on failure.
bool sync_opened(const std::string& path, int flags, int (*sync)(int)) {
    const int fd = open_native(path, flags);
    if (fd < 0) return false;
    const bool synced = sync(fd) == 0;
    const int failure = errno;
    ::close(fd);
    errno = failure;
    return synced;
}

// Each folder that holds files of `paths` once, with the position of its first file.
std::vector<std::pair<std::string, size_t>> folders_of(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, size_t>> folders;
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string part = folder_of(paths[i]);
        const std::string folder = part.empty() ? "." : part;
        const auto known = [&](const auto& seen) { return seen.first == folder; };
        if (std::none_of(folders.begin(), folders.end(), known)) folders.emplace_back(folder, i);
    }
    return folders;
}

}  // namespace

int open_native(const std::string& path, int flags, unsigned mode) {
    return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

bool names_something(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// As mkdir(1) makes it: the user's umask decides who may use it.
bool make_folder(const std::string& path) { return ::mkdir(path.c_str(), 0777) == 0; }

bool remove_empty_folder(const std::string& path) { return ::rmdir(path.c_str()) == 0; }

namespace {

std::optional<FileIdentity> identity_of(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return FileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identity_of_descriptor(int fd) {
    struct stat status;
    return ::fstat(fd, &status) == 0 ? identity_of(status) : std::nullopt;
}

std::optional<FileIdentity> identity_of_file(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 ? identity_of(status) : std::nullopt;
}

bool move_over(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool put_on_disk(int fd) { return ::fsync(fd) == 0; }

#ifdef __linux__
// syncfs(2) writes out a whole filesystem and waits for it: the files of each folder
// are on its filesystem, which takes one call whatever the number of files.
bool put_files_on_disk(const std::vector<std::string>& paths, size_t& failed) {
    std::vector<dev_t> synced;
    for (const auto& [folder, first] : folders_of(paths)) {
        struct stat status;
        failed = first;
        if (::stat(folder.c_str(), &status) != 0) return false;
        if (std::find(synced.begin(), synced.end(), status.st_dev) != synced.end()) continue;
        if (!sync_opened(folder, O_RDONLY | O_DIRECTORY, ::syncfs)) return false;
        synced.push_back(status.st_dev);
    }
    return true;
}
#else
// Without a call for a whole filesystem, each file's data; opened to be read, as a file
// whose mode forbids writing is too.
bool put_files_on_disk(const std::vector<std::string>& paths, size_t& failed) {
    for (failed = 0; failed < paths.size(); ++failed) {
        if (!sync_opened(paths[failed], O_RDONLY, ::fdatasync)) return false;
    }
    return true;
}
#endif

// A filesystem that cannot sync a folder (EINVAL) keeps its names as it can.
bool put_folders_on_disk(const std::vector<std::string>& paths, size_t& failed) {
    for (const auto& [folder, first] : folders_of(paths)) {
        failed = first;
        if (!sync_opened(folder, O_RDONLY | O_DIRECTORY, ::fsync) && errno != EINVAL) return false;
    }
    return true;
}

// Removed from its folder as soon as it is made.
std::FILE* open_unnamed_temporary() { return std::tmpfile(); }
