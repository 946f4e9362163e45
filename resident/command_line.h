// PANOCLIP.COM's command line: its switch, and the two switches that end at the DOS
// prompt, /? (the usage text) and /U (the resident copy removed). Part of the
// installer: none of it stays resident.
#pragma once
#include <stdint.h>

inline constexpr char install_command = 'i';
inline constexpr char uninstall_command = 'u';
// /? and its other forms, -? and /H.
inline constexpr char usage_command = '?';
inline constexpr char help_command = 'h';

// The character after the first "/" or "-" of the command tail, letters in lower
// case; 0 when the tail holds neither. Only that first switch character counts.
char command_switch();

// Runs /?, /H and /U, which end the program; returns for every other switch, for
// a load. `resident_copy` is the resident copy's segment, or 0.
void run_prompt_command(char command, uint16_t resident_copy);

// Writes `text` to DOS's standard output, so that it can be redirected.
void print_text(const char* text);
void print_line(const char* text);

// Ends this copy without going resident; DOS frees its memory, so first its image
// stops looking like a resident copy to a later load.
[[noreturn]] void end_without_installing(uint8_t exit_code);

// PANOCLIP /U (command_line_uninstall.cpp).
[[noreturn]] void uninstall_from_prompt(uint16_t resident_copy);
