// Small text helpers over fixed fields; no library in the DOS build.
#include "files/text_fields.h"

bool is_refused(char c, const char* refused) {
    for (; *refused; ++refused) {
        if (*refused == c) return true;
    }
    return false;
}

uint8_t text_length(const char* text) {
    uint8_t n = 0;
    while (text[n]) ++n;
    return n;
}

void copy_bytes(char* to, const char* from, uint8_t count) {
    for (uint8_t i = 0; i < count; ++i) to[i] = from[i];
}
