// The window that asks for the diskette of a drive that shares the one floppy drive.
#include "files/diskette_window.h"

#include "console/cursor_and_beep.h"
#include "console/keys.h"
#include "console/platform.h"
#include "console/text_screen.h"

namespace {
// Its drive letter is written in for each request.
constinit char request[] = " Insert diskette for drive A: and press any key ";
constexpr uint8_t request_cells = sizeof request - 1;
constexpr uint8_t drive_letter_cell = 27;
// Not in the working storage, which may hold a save's planes while the session waits
// in DOS, nor on the stack, which is kept for the interrupts that come meanwhile.
constinit uint8_t under_request[request_cells * cell_step] = {};
}  // namespace

void ask_for_diskette(uint8_t drive) {
    const uint16_t corner = settings.menu_position;
    pc::copy_from_page(corner, under_request, sizeof under_request);
    request[drive_letter_cell] = char('A' + drive);
    draw_text(corner, scheme(1), request);
    beep();
    while (pc::read_key() == ctrl_break_key) {
    }
    pc::copy_to_page(corner, under_request, sizeof under_request);
}
