// The small window that tells how block selection works, shown while the user pauses.
#pragma once

// Saves the menu area and draws the window over it; restore_rectangle removes it.
void show_instructions_window();
