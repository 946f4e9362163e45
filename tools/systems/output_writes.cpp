// What every system's output files share: write(2) may write less than asked, and be
// interrupted before writing anything; the bytes added to an OUT go to its temporary or
// to a spool.
#include "tools/systems/output_writes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/systems/spool.h"

#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"

namespace {

// A spool is written to OUT a bounded piece at a time.
constexpr size_t spooled_chunk = 65536;

}  // namespace

void write_failure(const std::string& name) {
    throw ToolError{exit_undecodable, "cannot write " + name + ": " + std::strerror(errno)};
}

bool write_all(int fd, const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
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

bool write_all_and_spool(int fd, const Bytes& bytes, Spool* spool) {
    if (!write_all(fd, bytes)) return false;
    if (!spool) return true;
    spool->rewind();
    for (;;) {
        const Bytes chunk = read_at_most(*spool, spooled_chunk);
        if (chunk.empty()) return true;
        if (!write_all(fd, chunk)) return false;
    }
}

PendingOutput::~PendingOutput() {
    if (temporary_fd_ >= 0) ::close(temporary_fd_);
    drop_temporary();
}

void PendingOutput::fail() const { write_failure(name_); }

void PendingOutput::write_in_place() {
    if (keeping_ && existed_ && kept_.empty()) kept_bytes_ = read_whole_file(target_, exit_undecodable);
    changed_ = true;
    const int fd = open_native(target_, O_WRONLY | O_CREAT | (append_ ? O_APPEND : O_TRUNC));
    if (fd < 0) fail();
    if (!write_to_out(fd, bytes_, spool_.get())) {
        const int failure = errno;
        ::close(fd);
        errno = failure;
        fail();
    }
    if (::close(fd) != 0) fail();
}

Bytes PendingOutput::new_content(bool exists) const {
    Bytes content;
    if (exists && append_) content = read_whole_file(name_, exit_undecodable);
    content.insert(content.end(), bytes_.begin(), bytes_.end());
    return content;
}

void PendingOutput::add(const Bytes& more) {
    if (way_ != Way::rename) {
        if (!spool_) spool_ = std::make_unique<Spool>();
        spool_->add(more);
        return;
    }
    streamed_ = true;
    if (!write_all(temporary_fd_, more)) fail();
}

// The temporary is put on the disk before it is closed, or by the caller before the
// commit, so that the rename never puts a file in place that a crash could leave empty.
void PendingOutput::complete(Sync sync) {
    if (temporary_fd_ < 0) return;
    // A replacing OUT is whole in its temporary, which the rename refused would read back.
    if (!append_) {
        Bytes().swap(bytes_);
        streamed_ = true;
    }
    const bool synced = sync == Sync::by_caller || put_on_disk(temporary_fd_);
    const int failure = errno;
    const bool closed = ::close(temporary_fd_) == 0;
    temporary_fd_ = -1;
    if (!synced) errno = failure;
    if (!synced || !closed) fail();
}

void PendingOutput::keep_replaced() {
    if (way_ == Way::descriptor || !regular_) {
        throw ToolError{exit_undecodable, "cannot write " + name_ +
                                              ": --all writes only files that it can put back as they were if a "
                                              "later one fails, not a descriptor, a device or a FIFO"};
    }
    keeping_ = true;
}

bool PendingOutput::move_aside() {
    kept_ = new_file_beside(target_);
    if (kept_.empty()) return false;
    if (move_over(target_, kept_)) return true;
    const int failure = errno;
    remove_file(kept_);
    kept_.clear();
    errno = failure;
    return false;
}

// Best done: a failure here leaves the old file under its kept name.
void PendingOutput::undo() {
    if (!changed_) return;
    changed_ = false;
    if (!kept_.empty()) {
        if (move_over(kept_, target_)) kept_.clear();
    } else if (kept_bytes_) {
        const int fd = open_native(target_, O_WRONLY | O_TRUNC);
        if (fd >= 0) {
            (void)write_all(fd, *kept_bytes_);
            ::close(fd);
        }
    } else {
        remove_file(target_);
    }
}

void PendingOutput::forget_replaced() {
    if (!kept_.empty()) remove_file(kept_);
    kept_.clear();
}

void write_output_file(const std::string& path, const Bytes& bytes, bool append) {
    PendingOutput(path, bytes, append).commit();
}

void write_standard_output(const std::string& text) {
    if (!write_all(STDOUT_FILENO, Bytes(text.begin(), text.end()))) write_failure("standard output");
}
