// OUT's names: descriptors by their names in /dev and /proc, links followed by readlink.
#include "tools/systems/output_target.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The kernel gives up on a chain of links after 40 of them.
constexpr int most_links_followed = 40;
// Beyond any descriptor number a process can hold.
constexpr size_t longest_descriptor_number = 9;

// N of "N", or -1 when `digits` is not a plain number.
int descriptor_number(const std::string& digits) {
    if (digits.empty() || digits.size() > longest_descriptor_number ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(digits);
}

}  // namespace

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int named_descriptor(const std::string& path) {
    if (path == "-") return STDOUT_FILENO;
    const char* const standard[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
    for (int fd = 0; fd < 3; ++fd) {
        if (path == standard[fd]) return fd;
    }
    for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.compare(0, std::strlen(folder), folder) == 0) return descriptor_number(path.substr(std::strlen(folder)));
    }
    return -1;
}

bool end_of_links(const std::string& path, std::string& end) {
    end = path;
    for (int followed = 0; followed <= most_links_followed; ++followed) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(end.c_str(), target, sizeof target);
        // EINVAL: a name that is no link; ENOENT: nothing there yet, or no such folder,
        // which making the file then reports.
        if (length < 0) return errno == EINVAL || errno == ENOENT;
        if (size_t(length) == sizeof target) {
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string next(target, size_t(length));
        end = next[0] == '/' ? next : folder_of(end) + next;
    }
    errno = ELOOP;
    return false;
}

std::string temporary_beside(const std::string& target) { return folder_of(target) + ".panoclip.XXXXXX"; }
