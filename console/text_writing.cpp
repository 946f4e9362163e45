// Texts and decimal numbers written into character buffers.
#include "console/text_writing.h"

char* put_text(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

char* put_decimal(char* out, uint32_t value) {
    char digits[10];
    uint8_t n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n) *out++ = digits[--n];
    return out;
}
