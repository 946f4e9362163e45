// The program file's path, kept resident in few bytes: the settings file lies beside
// the program and is named after it, so the settings file's path with the program's
// own extension for DEF is the program's.
#pragma once
#include <stdint.h>

#include "files/settings.h"

// The program file's extension, at most three characters, NUL-terminated: "COM" until
// the installer takes the program's own from its path.
inline constexpr uint8_t program_extension_bytes = 4;
extern char program_extension[program_extension_bytes];

// The settings file's extension, which the program's replaces.
inline constexpr uint8_t settings_extension_chars = 3;
// The room form_program_path needs, NUL included.
inline constexpr uint8_t program_file_path_bytes = settings_path_bytes - settings_extension_chars + program_extension_bytes;

// Writes the program file's path into `path`. With no program path from the
// environment it is "PANOCLIP.COM", in the current directory.
void form_program_path(char* path);
