// The system's file calls by UTF-8 names: the one place that knows how the system
// spells a name and opens a file.
#pragma once
#include <stdint.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// open(2)'s `flags` and `mode`, on a file not inherited by other programs, its bytes as
// they stand (binary). -1 with errno set on failure. A folder is EISDIR: on Windows at
// once, on POSIX when it is opened to be written or, opened to be read, when read.
int open_native(const std::string& path, int flags, unsigned mode = 0666);

// The last part of `path` (the file's name), or `path` itself when that part is empty.
std::string base_name(const std::string& path);

// Whether anything (a file, a folder, a device) is there by the name `path`.
bool names_something(const std::string& path);

// Makes the folder `path` (its parent must exist), or removes it when it is empty.
// False with errno set on failure.
bool make_folder(const std::string& path);
bool remove_empty_folder(const std::string& path);

// What tells a regular file apart from every other on the system: its device and inode
// on POSIX, its volume and file index on Windows.
struct FileIdentity {
    uint64_t volume, index;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the regular file open on `fd`, or that `path` names (links followed);
// none for anything else (a device, a FIFO, a pipe, nothing there).
std::optional<FileIdentity> identity_of_descriptor(int fd);
std::optional<FileIdentity> identity_of_file(const std::string& path);

// Renames `from` to `to`, replacing what is there; removes a file. False with errno set
// on failure.
bool move_over(const std::string& from, const std::string& to);
bool remove_file(const std::string& path);

// Puts what was written to `fd` on the disk (fsync(2)). False with errno set on failure.
bool put_on_disk(int fd);

// Puts the closed files of `paths` on the disk, all before any of them is renamed: with
// one sync of each filesystem where the system has such a call, else file by file in
// one pass. False with errno set and `failed` the position of a file it failed for.
bool put_files_on_disk(const std::vector<std::string>& paths, size_t& failed);

// Puts on the disk the folders that hold the files of `paths` (the names renamed into
// them), each folder once. False with errno set and `failed` the position of a file in
// the folder it failed for.
bool put_folders_on_disk(const std::vector<std::string>& paths, size_t& failed);

// A temporary file for reading and writing that has no name left to remove: the system
// lets it go when it is closed or the tool ends, however it ends. Null on failure.
std::FILE* open_unnamed_temporary();
