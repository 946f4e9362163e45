// Building full path names in the path work area from the output directory and forename.
#pragma once

// Copies the output directory into the path work area, ending it in exactly one
// backslash (a lone backslash for an empty directory: the root of the current
// drive). Returns the position just after the backslash, or nullptr when the
// directory leaves no room in the area.
char* build_directory_prefix();

// The directory prefix, the forename up to its first NUL, "." or blank, then the
// wildcard extension ".???". Returns the position of the first question mark, or
// nullptr when the path does not fit the path work area.
char* build_output_path();

// Makes the resident copy's own 128-byte area at offset 80h of its PSP the disk
// transfer area, where the results of find first land.
void use_own_transfer_area();

// Appends `text` at `at` if it fits the path work area with its NUL; returns the
// position of the NUL, or nullptr.
char* append_to_path(char* at, const char* text);
