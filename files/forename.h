// The forename: its prompt and the search for a forename that no file has yet.
#pragma once

#include "files/command_ending.h"

// Edits the forename in its window over the menu, then cuts it at its first "."
// or blank; Esc keeps what was typed. A field with nothing before its first "."
// or blank keeps the forename from before the prompt. False when F2 was used in it: the search
// has run and the caller abandons what it was doing.
bool forename_prompt();

// Brings a forename from the settings file under the prompt's rules: characters
// the prompt would refuse are dropped, the name is cut at its first "." or blank,
// and the built-in forename stands when nothing is left.
void make_forename_usable();

// Main-menu key F.
MenuEnding forename_command();

// Main-menu key F2 and F2 in the field editor: counts the forename up until no
// file in the output directory has it. When every name of the counted form is
// taken, says so and leaves the forename as it was.
MenuEnding unused_name_search();

