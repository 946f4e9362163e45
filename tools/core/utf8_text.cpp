// Each sequence is decoded whole, so that overlong forms, surrogates and code points past
// U+10FFFF are refused as well as stray bytes.
#include "tools/core/utf8_text.h"

#include <stddef.h>
#include <stdint.h>

namespace {

constexpr char replacement_character[] = "\xEF\xBF\xBD";

// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that starts none.
size_t sequence_length(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string well_formed_utf8(const std::string& text, bool (*may_stay)(char32_t)) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const size_t length = sequence_length(lead);
        bool valid = length != 0 && i + length <= text.size();
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; valid && k < length; ++k) {
            const uint8_t next = uint8_t(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        valid = valid && !(length == 3 && code < 0x800) && !(length == 4 && (code < 0x10000 || code > 0x10FFFF)) &&
                !(code >= 0xD800 && code <= 0xDFFF);
        out += valid && (!may_stay || may_stay(code)) ? text.substr(i, length) : replacement_character;
        i += valid ? length : 1;
    }
    return out;
}
