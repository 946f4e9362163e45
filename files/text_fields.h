// The NUL-terminated text fields of the settings block.
#pragma once
#include <stdint.h>

// The most characters the prompts let the user type.
inline constexpr uint8_t longest_forename = 8;
inline constexpr uint8_t longest_directory = 44;

// What DOS does not take in a file name; the directory prompt refuses only the
// wildcards at its end.
inline constexpr char refused_in_file_names[] = "\"/\\[]:|<>+=;,*?";
inline constexpr const char* refused_in_directories = refused_in_file_names + sizeof refused_in_file_names - 3;

// The prompts take characters from this code up.
inline constexpr uint8_t first_typed_character = 0x20;

constexpr char upper_case(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Whether `c` is one of the characters of `refused`.
bool is_refused(char c, const char* refused);

uint8_t text_length(const char* text);


// Copies `count` bytes.
void copy_bytes(char* to, const char* from, uint8_t count);
