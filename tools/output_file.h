// Writing the tool's output files whole or not at all, and its standard output.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Replaces `path` with `bytes`, or with its old content followed by `bytes` when
// appending; a link is followed to its file. A regular file is written beside it and
// renamed over it with its mode, so a failure leaves the old file as it was; an OUT that
// may not be written, or that cannot be read to append to it, is refused untouched.
void write_output_file(const std::string& path, const Bytes& bytes, bool append);

// Writes `text` to standard output; a failure (a full disk) is an error.
void write_standard_output(const std::string& text);
