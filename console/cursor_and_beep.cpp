// Cursor shapes (start and end scan lines) and the BIOS bell.
#include "console/cursor_and_beep.h"

#include "console/platform.h"

namespace {
constexpr uint8_t cursor_off = 0x20;  // bit 5 of the start line turns the cursor off
constexpr uint8_t cursor_bottom_line = 8;
constexpr uint8_t bell = 0x07;
}  // namespace

void hide_cursor() { pc::set_cursor_shape(cursor_off, 0); }
void block_cursor() { pc::set_cursor_shape(0, cursor_bottom_line); }
void edit_cursor() { pc::set_cursor_shape(2, cursor_bottom_line); }
void beep() { pc::teletype(bell, 0); }
