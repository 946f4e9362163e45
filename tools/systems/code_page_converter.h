// The system's converter of code pages: iconv on POSIX, MultiByteToWideChar on Windows.
#pragma once
#include "tools/core/code_page_text.h"

// The Unicode character of each code of `code_page` as the system's converter gives it,
// 0 for a code it finds no character for. A code page that the system cannot convert
// is a usage error.
CodePageCharacters code_page_characters(unsigned code_page);
