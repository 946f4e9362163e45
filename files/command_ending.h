// How a main-menu command hands back to the menu's command loop.
#pragma once
#include <stdint.h>

enum class MenuEnding : uint8_t {
    draw_menu,  // the screen under the menu is untouched: draw the menu over the saved area
    show_menu,  // the menu area was put back: save it afresh, then draw
};
