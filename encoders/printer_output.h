// Printing the snap block as text on LPT1, LPT2, COM1 or COM2.
#pragma once

#include "files/command_ending.h"

// Main-menu keys 5 and 6: sends the block's ASCII form to the printer port through
// the BIOS; the first failure stops it and shows the print error window.
MenuEnding print_block();
