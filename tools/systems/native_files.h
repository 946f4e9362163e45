// The system's file calls by UTF-8 names: the one place that knows how the system
// spells a name and opens a file.
#pragma once
#include <cstdio>
#include <string>

// open(2)'s `flags` and `mode`, on a file not inherited by other programs, its bytes as
// they stand (binary). -1 with errno set on failure. A folder is EISDIR: on Windows at
// once, on POSIX when it is opened to be written or, opened to be read, when read.
int open_native(const std::string& path, int flags, unsigned mode = 0666);

// The last part of `path` (the file's name), or `path` itself when that part is empty.
std::string base_name(const std::string& path);

// Puts what was written to `fd` on the disk (fsync(2)). False with errno set on failure.
bool put_on_disk(int fd);

// A temporary file for reading and writing that has no name left to remove: the system
// lets it go when it is closed or the tool ends, however it ends. Null on failure.
std::FILE* open_unnamed_temporary();
