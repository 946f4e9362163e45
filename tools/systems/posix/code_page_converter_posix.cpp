// Through iconv, which knows the DOS code pages as CPnnn, each code converted alone.
#include "tools/systems/code_page_converter.h"

#include <iconv.h>

#include "tools/core/tool_error.h"

CodePageCharacters code_page_characters(unsigned code_page) {
    const std::string name = "CP" + std::to_string(code_page);
    const iconv_t converter = iconv_open("UTF-32LE", name.c_str());
    if (converter == iconv_t(-1)) usage_error("this system's iconv has no converter for code page " + std::to_string(code_page));
    CodePageCharacters characters{};
    for (unsigned code = 0; code < characters.size(); ++code) {
        char in = char(code);
        unsigned char out[4];
        char* in_at = &in;
        char* out_at = reinterpret_cast<char*>(out);
        size_t in_left = 1, out_left = sizeof out;
        // Puts the converter back in its initial state, so that nothing left by one code, a failed
        // one included, affects the next.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        // Only a full four bytes, one UTF-32 character, fill the entry; a code that iconv refuses,
        // or takes without giving a character, keeps its 0.
        if (iconv(converter, &in_at, &in_left, &out_at, &out_left) != size_t(-1) && out_left == 0) {
            // Low byte first: C7 00 00 00 gives U+00C7.
            characters[code] = char32_t(out[0] | out[1] << 8 | out[2] << 16 | unsigned(out[3]) << 24);
        }
    }
    iconv_close(converter);
    return characters;
}
