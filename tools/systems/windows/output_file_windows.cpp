// Windows output files: written beside OUT and moved over it, else (a device such as NUL
// or CON, a folder where no file may be made) written in place. Windows refuses to
// replace a file that another program holds open (a viewer, a virus scanner that looks
// at the new file): the move is tried again for a while, then reported, and OUT is left
// as it was.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>

#include "tools/core/tool_error.h"
#include "tools/systems/ending_signals.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"
#include "tools/systems/output_file.h"
#include "tools/systems/output_target.h"
#include "tools/systems/output_writes.h"
#include "tools/systems/windows/windows_text.h"

namespace {

constexpr int most_temporary_names_tried = 100;
constexpr int replace_tries = 20;
constexpr DWORD milliseconds_between_tries = 100;
constexpr char temporary_letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// The names that Windows gives its devices in every folder, whatever follows a dot.
bool is_device_name(const std::string& path) {
    if (path.rfind("\\\\.\\", 0) == 0) return true;
    std::string stem = base_name(path);
    stem = stem.substr(0, stem.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) { return char(std::toupper(uint8_t(c))); });
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        if (stem == device) return true;
    }
    return stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

// Failures of a move that another program's hold on the file explains.
bool is_held(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// A name for the temporary: the pattern's Xs replaced by letters that differ each call.
std::string temporary_name(const std::string& pattern) {
    static uint64_t state = GetTickCount64() ^ (uint64_t(GetCurrentProcessId()) << 32);
    std::string name = pattern;
    for (char& c : name) {
        if (c != 'X') continue;
        state = state * 6364136223846793005u + 1442695040888963407u;
        c = temporary_letters[(state >> 33) % (sizeof temporary_letters - 1)];
    }
    return name;
}

// Makes a new file for writing that the console's ending handler may remove while the
// tool still has it open. -1 with errno set on failure.
int create_temporary(const std::string& path) {
    const HANDLE file = CreateFileW(wide_of_utf8(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS  ? EEXIST
                : error == ERROR_ACCESS_DENIED                               ? EACCES
                : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ? ENOENT
                : error == ERROR_DISK_FULL                                   ? ENOSPC
                                                                             : EIO;
        return -1;
    }
    const int fd = _open_osfhandle(intptr_t(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) CloseHandle(file);
    return fd;
}

// Makes a new file beside `target` under a name that no file has, as create_temporary
// makes it, and sets `name` to it. -1 with errno set on failure.
int create_beside(const std::string& target, std::string& name) {
    const std::string pattern = temporary_beside(target);
    for (int tried = 0; tried < most_temporary_names_tried; ++tried) {
        name = temporary_name(pattern);
        const int fd = create_temporary(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

// Written as they stand: an OUT that fails part way is not cut back here.
bool write_to_out(int fd, const Bytes& bytes, Spool* spool) { return write_all_and_spool(fd, bytes, spool); }

PendingOutput::PendingOutput(const std::string& path, const Bytes& bytes, bool append)
    : name_(path), bytes_(bytes), append_(append), way_(Way::in_place), descriptor_(named_descriptor(path)),
      target_(path) {
    if (descriptor_ >= 0) {
        refuse_an_input(path, identity_of_descriptor(descriptor_));
        way_ = Way::descriptor;
        return;
    }
    if (is_device_name(path)) {
        regular_ = false;
        return;
    }
    refuse_an_input(path, identity_of_file(path));
    struct _stat64 old;
    const bool exists = _wstat64(wide_of_utf8(path).c_str(), &old) == 0;
    if (!exists && errno != ENOENT) fail();
    if (exists && (old.st_mode & _S_IFDIR)) {
        errno = EISDIR;
        fail();
    }
    if (exists && !(old.st_mode & _S_IWRITE)) {
        errno = EACCES;
        fail();
    }
    existed_ = exists;
    if (write_temporary(new_content(exists), 0)) way_ = Way::rename;
}

std::string new_file_beside(const std::string& target) {
    std::string name;
    const int fd = create_beside(target, name);
    if (fd < 0) return "";
    ::close(fd);
    return name;
}

void PendingOutput::drop_temporary() {
    if (temporary_.empty()) return;
    EndingSignalsHeld held;
    DeleteFileW(wide_of_utf8(temporary_).c_str());
    forget_at_ending_signal(temporary_);
    temporary_.clear();
}

// Writes `content` to a new file beside the target. False when no file may be made
// there, which leaves OUT to be written in place. Files on Windows have no mode to keep.
bool PendingOutput::write_temporary(const Bytes& content, unsigned) {
    int fd;
    {
        EndingSignalsHeld held;
        std::string temporary;
        fd = create_beside(target_, temporary);
        if (fd >= 0) {
            remove_at_ending_signal(temporary);
            temporary_ = temporary;
        }
    }
    if (fd < 0 && errno == EACCES) return false;
    if (fd < 0) fail();
    if (!write_all(fd, content)) {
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
        case Way::rename: {
            complete();
            const std::wstring from = wide_of_utf8(temporary_), to = wide_of_utf8(target_);
            for (int tried = 1;; ++tried) {
                DWORD error;
                {
                    EndingSignalsHeld held;
                    // Kept, the old file is moved aside first, so that undo can move it back.
                    const bool aside = !keeping_ || !existed_ || !kept_.empty() || move_aside();
                    changed_ = !kept_.empty();
                    if (aside &&
                        MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                        changed_ = true;
                        forget_at_ending_signal(temporary_);
                        temporary_.clear();
                        return;
                    }
                    // A refused move aside is told as the move's own refusal would be.
                    const bool aside_held = errno == EBUSY || errno == EACCES;
                    error = aside ? GetLastError() : aside_held ? ERROR_SHARING_VIOLATION : ERROR_GEN_FAILURE;
                }
                if (!is_held(error) || tried == replace_tries) {
                    const std::string why =
                        is_held(error) ? "another program holds it open, and Windows refused to replace it"
                                       : "Windows refused to replace it (error " + std::to_string(error) + ")";
                    throw ToolError{exit_undecodable, "cannot write " + name_ + ": " + why + "; it is left as it was"};
                }
                Sleep(milliseconds_between_tries);
            }
        }
        case Way::in_place:
            write_in_place();
            return;
    }
}
