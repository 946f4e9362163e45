// The NUL-terminated text fields of the settings block.
#pragma once
#include <stdint.h>

// The most characters the prompts let the user type.
inline constexpr uint8_t longest_forename = 8;
inline constexpr uint8_t longest_directory = 44;

uint8_t text_length(const char* text);

// Makes sure the field's text ends within its first `width` bytes.
void end_text_field(char* field, uint8_t width);

// Copies `count` bytes.
void copy_bytes(char* to, const char* from, uint8_t count);
