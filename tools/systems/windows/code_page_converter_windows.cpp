// Through MultiByteToWideChar, each code converted alone; one it has no character for
// fails rather than taking a stand-in.
#include "tools/systems/code_page_converter.h"

#include <windows.h>

#include "tools/core/tool_error.h"

CodePageCharacters code_page_characters(unsigned code_page) {
    if (!IsValidCodePage(code_page)) {
        usage_error("this Windows has no converter for code page " + std::to_string(code_page));
    }
    CodePageCharacters characters{};
    for (unsigned code = 0; code < characters.size(); ++code) {
        const char in = char(code);
        wchar_t out;
        if (MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, &in, 1, &out, 1) == 1) characters[code] = out;
    }
    return characters;
}
