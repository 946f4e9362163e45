// The save-failure window: the first line in the box, the second on its bottom
// line, the third on the row below it.
#include "files/failure_window.h"

#include "console/cursor_and_beep.h"
#include "console/platform.h"
#include "console/settings_block.h"
#include "console/text_screen.h"

namespace {
constexpr uint8_t failure_window_width = 50;
const char press_any_key[] = " \0 press any key\0";
}  // namespace

const char could_not_save[] = " Could not save ";

void show_failure_window(const char* message) {
    const uint16_t text = draw_frame(settings.menu_position, failure_window_width, 1, scheme(1), FrameStyle::doubled);
    draw_text(text, scheme(1), message);
    draw_text_list(uint16_t(text + row_step), scheme(1), press_any_key);
    beep();
    pc::read_key();
}
