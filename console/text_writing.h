// Building texts in a character buffer: copies of texts and decimal numbers.
#pragma once
#include <stdint.h>

// Copies the NUL-terminated `text` to `out`, without its NUL; returns the position after it.
char* put_text(char* out, const char* text);

// Writes `value` in decimal at `out`; returns the position after its last digit.
char* put_decimal(char* out, uint32_t value);
