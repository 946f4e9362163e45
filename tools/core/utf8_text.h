// Text that must be well-formed UTF-8 whatever it was made of (a file's name, a title).
#pragma once
#include <string>

// `text` with each byte that starts no well-formed UTF-8 sequence, and each character
// that `may_stay` refuses (when given), replaced by U+FFFD.
std::string well_formed_utf8(const std::string& text, bool (*may_stay)(char32_t) = nullptr);
