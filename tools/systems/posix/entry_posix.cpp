// POSIX arguments are bytes, taken as they stand (UTF-8 on the systems the tool runs on).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "tools/command_line/tool_main.h"

namespace {

// A standard descriptor that the tool was started without is held by /dev/null, opened
// the other way (standard output for reading), so that no file the tool opens takes its
// number and is given what was meant for it, and using it fails as it would have.
void hold_closed_standard_descriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_descriptors();
    return panoclip(std::vector<std::string>(argv + 1, argv + argc));
}
