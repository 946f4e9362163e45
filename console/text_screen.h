// Drawing straight into the text page: frames, window texts, text lists and numbers.
// Positions are screen offsets (row * 160 + column * 2); nothing is clipped.
#pragma once
#include <stdint.h>

#include "console/settings_block.h"
#include "console/text_page.h"

inline constexpr uint8_t usual_cell_limit = 80;

// Window texts end at 00h or 0Dh; bytes 01h to 04h select scheme entries 1 to 4.
inline constexpr char text_end = 0x00;
inline constexpr char text_end_cr = 0x0D;

enum class FrameStyle : uint8_t { single, doubled };

// The attribute of scheme entry 1 to 4, read at the moment of drawing.
inline uint8_t scheme(uint8_t entry) { return settings.colour_scheme[entry - 1]; }

// Draws a frame of (width + 2) x (height + 2) cells, interior blanked, all in
// `attribute`; returns the offset one row down and two columns right of its corner.
uint16_t draw_frame(uint16_t corner, uint8_t width, uint8_t height, uint8_t attribute, FrameStyle style);

// Where the last draw_text or draw_text_list stopped. Fixed cells rather than a
// returned structure, which would cost every caller an aligned frame on the
// session stack.
struct DrawnText {
    const char* next;   // after the terminator (after a list's empty text), or the first byte not drawn
    uint8_t attribute;  // in force when drawing stopped
};
extern DrawnText drawn_text;

// Draws a window text until its terminator or until `limit` cells are drawn;
// returns the offset just after the last cell drawn.
uint16_t draw_text(uint16_t offset, uint8_t attribute, const char* text, uint8_t limit = usual_cell_limit);

// Draws each text of a list on the next row, each starting in `attribute`; returns
// the start offset + 160 per text.
uint16_t draw_text_list(uint16_t offset, uint8_t attribute, const char* list);

// A dialog over the menu: a single frame at `corner` in scheme entry 3, `title` on
// its top line from the text's column, and the list `texts` inside; returns where
// the texts begin, as draw_frame does.
uint16_t draw_dialog(uint16_t corner, uint8_t width, uint8_t height, const char* title, const char* texts);

// The attribute that draw_number uses; callers set it before drawing numbers.
extern uint8_t number_attribute;

// Draws `value` in decimal, right-aligned: its units digit at `units`.
void draw_number(uint16_t units, uint16_t value);
