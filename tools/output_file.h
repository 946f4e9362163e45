// Writing the tool's output files whole or not at all.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Replaces `path` with `bytes`, or with its old content followed by `bytes` when
// appending. The new file is written beside it and renamed over it, so a failure
// leaves the old file as it was.
void write_output_file(const std::string& path, const Bytes& bytes, bool append);
