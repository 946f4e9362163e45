// Names are compared byte by byte: an extension is ASCII in every name the tool reads.
#include "tools/core/file_names.h"

#include <stdint.h>

#include <algorithm>
#include <cctype>

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return text;
}

bool has_extension(const std::string& name, const std::string& extension) {
    return name.size() >= extension.size() && lower_case(name.substr(name.size() - extension.size())) == extension;
}
