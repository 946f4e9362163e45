// Windows names are UTF-16: every name is converted from UTF-8 and opened through the
// wide calls, so that names outside the ANSI code page work.
#include "tools/systems/native_files.h"

#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>

#include "tools/systems/windows/windows_text.h"

int open_native(const std::string& path, int flags, unsigned mode) {
    const std::wstring name = wide_of_utf8(path);
    // Windows refuses to open a folder with EACCES; say what it is.
    struct _stat64 status;
    if (_wstat64(name.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR)) {
        errno = EISDIR;
        return -1;
    }
    const int permission = (mode & 0200) ? _S_IREAD | _S_IWRITE : _S_IREAD;
    return _wopen(name.c_str(), flags | _O_BINARY | _O_NOINHERIT, permission);
}

std::string base_name(const std::string& path) {
    const size_t separator = path.find_last_of("/\\:");
    return separator == std::string::npos || separator + 1 == path.size() ? path : path.substr(separator + 1);
}

bool names_something(const std::string& path) {
    return GetFileAttributesW(wide_of_utf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool make_folder(const std::string& path) { return _wmkdir(wide_of_utf8(path).c_str()) == 0; }

bool remove_empty_folder(const std::string& path) { return _wrmdir(wide_of_utf8(path).c_str()) == 0; }

namespace {

// Only a file on a disk has an identity that writing over it could lose.
std::optional<FileIdentity> identity_of_handle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information;
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        uint64_t(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> identity_of_descriptor(int fd) { return identity_of_handle(HANDLE(_get_osfhandle(fd))); }

// Opened for no access, which any file allows, its links (reparse points) followed.
std::optional<FileIdentity> identity_of_file(const std::string& path) {
    const HANDLE file = CreateFileW(wide_of_utf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const std::optional<FileIdentity> identity = identity_of_handle(file);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return identity;
}

bool move_over(const std::string& from, const std::string& to) {
    if (MoveFileExW(wide_of_utf8(from).c_str(), wide_of_utf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    // EBUSY: another program holds the file open.
    const DWORD error = GetLastError();
    errno = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? EBUSY
            : error == ERROR_ACCESS_DENIED                                   ? EACCES
                                                                             : EIO;
    return false;
}

bool remove_file(const std::string& path) { return DeleteFileW(wide_of_utf8(path).c_str()) != 0; }

bool put_on_disk(int fd) { return _commit(fd) == 0; }

// Windows flushes one file at a time, and a whole volume only for its administrators:
// each file is put on the disk, in one pass.
bool put_files_on_disk(const std::vector<std::string>& paths, size_t& failed) {
    for (failed = 0; failed < paths.size(); ++failed) {
        const int fd = open_native(paths[failed], _O_WRONLY);
        if (fd < 0) return false;
        const bool synced = put_on_disk(fd);
        const int failure = errno;
        ::_close(fd);
        errno = failure;
        if (!synced) return false;
    }
    return true;
}

// NTFS logs the renames in a folder as it makes them; a folder has no flush of its own.
bool put_folders_on_disk(const std::vector<std::string>&, size_t&) { return true; }

// In the user's temporary folder, removed by the system when its one handle is closed.
std::FILE* open_unnamed_temporary() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"pnc", 0, name) == 0) return nullptr;
    const HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return nullptr;
    }
    const int fd = _open_osfhandle(intptr_t(file), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* const spool = _fdopen(fd, "w+b");
    if (!spool) ::_close(fd);
    return spool;
}
