// What the DOS test programs share: the live text page and whole files.
#pragma once
#include <stdint.h>

// Makes the text page of the current video mode and page the video base.
void use_live_text_page();

// Creates `path` with `first`, then `second` (may be empty); false when it cannot be created.
bool write_whole_file(const char* path, const void* first, uint16_t first_length, const void* second = nullptr,
                      uint16_t second_length = 0);
