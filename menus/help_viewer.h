// The help viewer: 14 pages of help in a fixed window, A the index of topics.
#pragma once

#include "files/command_ending.h"

// Main-menu key F1: shows page A; letters choose a page, the cursor keys page, Alt+C
// or Ctrl+C change the colour scheme, Esc goes back to the main menu.
MenuEnding help_viewer();
