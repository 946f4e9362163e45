// The few library functions that the compiler calls on its own in the freestanding DOS build.
#include <stddef.h>
#include <stdint.h>

extern "C" {

// Copies upwards from the first byte, so overlapping areas need memmove.
void* memcpy(void* to, const void* from, size_t n) {
    uint8_t* t = static_cast<uint8_t*>(to);
    const uint8_t* f = static_cast<const uint8_t*>(from);
    while (n--) *t++ = *f++;
    return to;
}

void* memmove(void* to, const void* from, size_t n) {
    uint8_t* t = static_cast<uint8_t*>(to);
    const uint8_t* f = static_cast<const uint8_t*>(from);
    // The direction ensures that overlapping source bytes are read before they are overwritten:
    // moving three bytes up by one copies byte 2, then 1, then 0.
    if (t < f) {
        while (n--) *t++ = *f++;
    } else {
        while (n--) t[n] = f[n];
    }
    return to;
}

void* memset(void* to, int value, size_t n) {
    uint8_t* t = static_cast<uint8_t*>(to);
    while (n--) *t++ = uint8_t(value);
    return to;
}

int memcmp(const void* a, const void* b, size_t n) {
    const uint8_t* x = static_cast<const uint8_t*>(a);
    const uint8_t* y = static_cast<const uint8_t*>(b);
    for (; n; --n, ++x, ++y) {
        // The bytes compare as unsigned, so 80h ranks above 7Fh; the subtraction is done in int
        // and can go negative.
        if (*x != *y) return *x - *y;
    }
    return 0;
}

size_t strlen(const char* text) {
    size_t n = 0;
    while (text[n]) ++n;
    return n;
}

}  // extern "C"
