// What the DOS test programs share: the live text page, whole files and decimal text.
#pragma once
#include <stdint.h>

// Makes the text page of the current video mode and page the video base.
void use_live_text_page();

// Creates `path` with `first`, then `second` (may be empty); false when it cannot be created.
bool write_whole_file(const char* path, const void* first, uint16_t first_length, const void* second = nullptr,
                      uint16_t second_length = 0);

// Writes `value` in decimal at `out`; returns the position after its last digit.
char* put_decimal(char* out, uint16_t value);
