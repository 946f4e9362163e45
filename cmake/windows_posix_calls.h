// The POSIX calls that the simulated PC's disk (console/platform_simulated_files.cpp)
// makes on its host files and that Windows lacks, for the Windows build of the native
// library: the tool links the simulated PC but keeps no files on its disk. Included
// before that source by the compiler's -include.
#pragma once
#include <fcntl.h>
#include <io.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/types.h>

// A file that no other program inherits, its bytes as they stand.
#define O_CLOEXEC (_O_NOINHERIT | _O_BINARY)

// Its host names are std::filesystem paths, of wide characters on Windows.
inline int open(const wchar_t* path, int flags, int mode) { return _wopen(path, flags, mode); }

inline ssize_t pread(int fd, void* to, size_t count, int64_t at) {
    if (_lseeki64(fd, at, SEEK_SET) < 0) return -1;
    return _read(fd, to, unsigned(count));
}

inline ssize_t pwrite(int fd, const void* from, size_t count, int64_t at) {
    if (_lseeki64(fd, at, SEEK_SET) < 0) return -1;
    return _write(fd, from, unsigned(count));
}
