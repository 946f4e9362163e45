// Drawing the main menu's window over the menu area.
#pragma once

void draw_main_menu_window();
