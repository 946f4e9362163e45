// POSIX output files: through a temporary file and a rename where that is possible, else in place.
#include "tools/systems/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "tools/core/tool_error.h"
#include "tools/systems/ending_signals.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"
#include "tools/systems/output_target.h"
#include "tools/systems/output_writes.h"

// When the bytes were to go on the end of a regular file and fail, the file is cut back
// to its old end, so that it keeps no part of them.
bool write_to_out(int fd, const Bytes& bytes, Spool* spool) {
    struct stat before;
    const bool regular = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    const int flags = ::fcntl(fd, F_GETFL);
    const off_t start = flags >= 0 && (flags & O_APPEND) ? before.st_size : ::lseek(fd, 0, SEEK_CUR);
    if (write_all_and_spool(fd, bytes, spool)) return true;
    const int failure = errno;
    if (regular && start == before.st_size) (void)::ftruncate(fd, start);
    errno = failure;
    return false;
}

namespace {

// Failures of making or renaming a file that writing OUT itself may still overcome.
bool is_refused(int error) { return error == EACCES || error == EPERM; }

unsigned new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

PendingOutput::PendingOutput(const std::string& path, const Bytes& bytes, bool append)
    : name_(path), bytes_(bytes), append_(append), way_(Way::in_place), descriptor_(named_descriptor(path)) {
    if (descriptor_ >= 0) {
        refuse_an_input(path, identity_of_descriptor(descriptor_));
        way_ = Way::descriptor;
        return;
    }
    refuse_an_input(path, identity_of_file(path));
    struct stat old;
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) fail();
    if (!end_of_links(path, target_)) fail();
    if (exists && S_ISDIR(old.st_mode)) {
        errno = EISDIR;
        fail();
    }
    if (exists && ::access(path.c_str(), W_OK) != 0) fail();
    existed_ = exists;
    regular_ = !exists || S_ISREG(old.st_mode);
    // Renaming a new file over a device or a FIFO would replace it, and over a file with
    // other hard links would split them.
    if (exists && (!S_ISREG(old.st_mode) || old.st_nlink > 1)) return;
    if (write_temporary(new_content(exists), exists ? old.st_mode & 07777 : new_file_mode())) way_ = Way::rename;
}

std::string new_file_beside(const std::string& target) {
    std::string name = temporary_beside(target);
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return "";
    ::close(fd);
    return name;
}

void PendingOutput::drop_temporary() {
    if (temporary_.empty()) return;
    EndingSignalsHeld held;
    std::remove(temporary_.c_str());
    forget_at_ending_signal(temporary_);
    temporary_.clear();
}

// Writes `content` to a new file beside the target. False when no file may be made
// there, which leaves OUT to be written in place.
bool PendingOutput::write_temporary(const Bytes& content, unsigned mode) {
    std::string temporary = temporary_beside(target_);
    int fd;
    {
        EndingSignalsHeld held;
        fd = ::mkstemp(temporary.data());
        if (fd >= 0) remove_at_ending_signal(temporary);
    }
    if (fd < 0 && is_refused(errno)) return false;
    if (fd < 0) fail();
    temporary_ = temporary;
    if (::fchmod(fd, mode) != 0 || !write_all(fd, content)) {
        // Failing here, the constructor leaves no destructor to remove it.
        const int failure = errno;
        ::close(fd);
        drop_temporary();
        errno = failure;
        fail();
    }
    temporary_fd_ = fd;
    return true;
}

void PendingOutput::commit() {
    switch (way_) {
        case Way::descriptor:
            if (!write_to_out(descriptor_, bytes_, spool_.get())) fail();
            return;
        case Way::rename:
            complete();
            {
                EndingSignalsHeld held;
                // Kept, the old file is moved aside first, so that undo can move it back.
                const bool aside = keeping_ && existed_ && move_aside();
                changed_ = aside;
                if ((aside || !keeping_ || !existed_) && std::rename(temporary_.c_str(), target_.c_str()) == 0) {
                    changed_ = true;
                    forget_at_ending_signal(temporary_);
                    temporary_.clear();
                    return;
                }
            }
            // A sticky folder lets only the owner of a file replace it.
            if (!is_refused(errno)) fail();
            if (streamed_) bytes_ = read_whole_file(temporary_, exit_undecodable);
            drop_temporary();
            write_in_place();
            return;
        case Way::in_place:
            write_in_place();
            return;
    }
}
