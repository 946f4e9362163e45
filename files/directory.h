// Choosing the output directory: its prompt and the check that it exists.
#pragma once

#include "files/command_ending.h"

// Main-menu key D: edits the output directory until it passes the check; Esc puts
// back the directory from before D.
MenuEnding directory_prompt();

// True when the output directory holds any entry. Otherwise shows "No such
// directory" on the prompt's help line, beeps and waits for a key.
bool directory_check();
