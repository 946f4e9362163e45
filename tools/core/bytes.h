// The bytes that the tool reads and writes.
#pragma once
#include <stdint.h>

#include <vector>

using Bytes = std::vector<uint8_t>;
