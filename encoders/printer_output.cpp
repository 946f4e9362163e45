// The printer output: the ASCII form byte by byte through the BIOS printer or serial
// service, the unit from the port index's low bit, the port used as the BIOS set it up.
#include "encoders/printer_output.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/text_screen.h"
#include "console/work_areas.h"
#include "encoders/ascii_form.h"

namespace {

constexpr uint8_t serial_ports = 2;  // port index bit: COM1 and COM2 follow LPT1 and LPT2
constexpr uint8_t printer_failure = 0x01 | 0x08;  // time-out, I/O error
constexpr uint8_t serial_failure = 0x80;          // time-out
constexpr uint8_t print_error_width = 30;

const char print_error[] = "PRINT ERROR - press any key";

bool send_failed(uint8_t character) {
    const uint8_t unit = settings.printer_port_index & 1;
    if (settings.printer_port_index & serial_ports) return pc::send_serial(unit, character) & serial_failure;
    return pc::print_character(unit, character) & printer_failure;
}

void show_print_error() {
    save_menu_area();
    const uint16_t text = draw_frame(settings.menu_position, print_error_width, 1, scheme(1), FrameStyle::doubled);
    draw_text(text, scheme(1), print_error);
    beep();
    wait_for_key();
    restore_rectangle();
}

}  // namespace

MenuEnding print_block() {
    restore_rectangle();
    const uint16_t length = encode_ascii();
    for (uint16_t i = 0; i < length; ++i) {
        if (send_failed(work_buffer()[i])) {
            show_print_error();
            break;
        }
    }
    return MenuEnding::show_menu;
}
