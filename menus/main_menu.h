// The main menu: the window every pop-up session opens with and returns to.
#pragma once
#include <stdint.h>

inline constexpr uint8_t hotkey_name_length = 10;

// The name of the shown hotkey as the menu shows it, NUL after its ten characters.
extern char hotkey_name[hotkey_name_length + 1];

// The next row of the scheme table becomes the colour scheme (key C here and in help).
void next_colour_scheme();

// Makes the forename usable, hides the cursor, previews the sizes of the snap
// block, saves the screen under the menu and runs the command loop. Leaves only
// through the session exit.
[[noreturn]] void open_main_menu();
