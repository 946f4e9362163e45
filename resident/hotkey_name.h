// Hotkey names: the 10-character text that names a hotkey in the menu and the banners.
#pragma once
#include <stdint.h>

#include "console/settings_block.h"

#include "menus/main_menu.h"

// Writes the name of `hotkey` into ten characters at `field` (no NUL).
void form_hotkey_name(char* field, Hotkey hotkey);
