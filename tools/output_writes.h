// Writing to descriptors, for every system's output files.
#pragma once
#include <string>

#include "tools/output_file.h"

// The error of a failed write to `name`, by errno.
[[noreturn]] void write_failure(const std::string& name);

// Writes all of `bytes`; on failure errno says why, a short write included.
bool write_all(int fd, const Bytes& bytes);
