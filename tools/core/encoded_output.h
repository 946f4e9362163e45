// The bytes of each output form for the snap block on the text page.
#pragma once
#include <string>

#include "tools/output_file.h"

enum class Format { cmp, com, asc, ans };

// Parses "cmp", "com", "asc" or "ans" in any case; anything else is a usage error.
Format parse_format(const std::string& name);

// Encodes the snap block of the text page at the display location. A block too
// complex for the ANSI form is an error.
Bytes encode_block(Format format);
