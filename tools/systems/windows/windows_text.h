// Windows' UTF-16 strings and the tool's UTF-8 ones.
#pragma once
#include <string>

std::wstring wide_of_utf8(const std::string& text);
std::string utf8_of_wide(const std::wstring& text);
