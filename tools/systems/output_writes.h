// Writing to descriptors, for every system's output files.
#pragma once
#include <cstdio>
#include <string>

#include "tools/systems/output_file.h"
#include "tools/systems/spool.h"

// The error of a failed write to `name`, by errno.
[[noreturn]] void write_failure(const std::string& name);

// Writes all of `bytes`; on failure errno says why, a short write included.
bool write_all(int fd, const Bytes& bytes);

// Writes `bytes`, then those of `spool` from its start when there is one.
bool write_all_and_spool(int fd, const Bytes& bytes, Spool* spool);

// A new empty file beside `target`, under a name that no file has (as a temporary is
// made), or "" with errno set (defined beside the system's output file).
std::string new_file_beside(const std::string& target);

// Writes an OUT's bytes and spool where `fd` stands, as the system's output file does
// (defined beside it).
bool write_to_out(int fd, const Bytes& bytes, Spool* spool);
