// LOCATE: the user chooses where a saved block is to be shown again.
#pragma once

#include "files/command_ending.h"

// Main-menu key L: a window pointing at the snap block's top-left corner, and the
// cursor moved over the screen to the display location; Esc puts the old one back.
MenuEnding locate();
