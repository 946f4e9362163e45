// The single-line editor in which the forename and directory prompts edit their texts.
#pragma once
#include <stdint.h>

enum class EditResult : uint8_t {
    accepted,  // Return; the cursor stays visible for the caller to hide
    aborted,   // Esc; the cursor is hidden
    searched,  // F2 ran the unused-name search: the caller abandons what it was doing
};

// Edits the NUL-terminated `buffer` in place, in a field of `longest` cells at
// `field_offset`. The first character typed replaces the whole text; after that,
// characters are added and removed only at the end. A character of `refused`
// beeps and is not taken.
EditResult field_editor(char* buffer, uint16_t field_offset, uint8_t longest, const char* refused);
