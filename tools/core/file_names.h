// What a file's name tells: its extension, in any case.
#pragma once
#include <string>

std::string lower_case(std::string text);

// Whether `name` ends in `extension` (".ans"), given in lower case, in any case.
bool has_extension(const std::string& name, const std::string& extension);
