// MENUTEST.COM: a pop-up session over the live screen, run from the DOS prompt by the
// stand-in for the resident core. Writes MENU.RDY once the menu is about to take keys,
// so that a test knows when to type. F9 is kept from the session: each press writes
// the text page to SHOT00.BIN, SHOT01.BIN and so on instead, so that a test can compare
// every window with the native build's. STACK.TXT tells how many bytes of stack the
// session used, interrupts that came meanwhile included.
#include <stdint.h>

#include "console/platform.h"
#include "console/text_writing.h"
#include "tests/dos/dos_test_support.h"
#include "tests/dos/snapshot_key.h"
#include "tests/dos/stand_in_session.h"

namespace {

// The stack below the session's start is painted before it and searched after it for
// the lowest byte that changed. The program runs on the DOS stack, far from its image.
constexpr uint16_t stack_probed = 2048;
constexpr uint16_t stack_kept = 64;  // below the pointer, for this function's own calls
constexpr uint8_t stack_paint = 0xA5;

uint16_t stack_pointer() {
    uint16_t sp;
    asm volatile("movw %%sp, %0" : "=r"(sp));
    return sp;
}

void paint_stack(uint16_t top) {
    volatile uint8_t* below = reinterpret_cast<volatile uint8_t*>(uintptr_t(top - stack_probed));
    for (uint16_t i = 0; i < stack_probed - stack_kept; ++i) below[i] = stack_paint;
}

uint16_t stack_used(uint16_t top) {
    const volatile uint8_t* below = reinterpret_cast<const volatile uint8_t*>(uintptr_t(top - stack_probed));
    uint16_t untouched = 0;
    while (untouched < stack_probed && below[untouched] == stack_paint) ++untouched;
    return uint16_t(stack_probed - untouched);
}

void write_stack_figure(uint16_t bytes) {
    char text[8];
    char* end = put_decimal(text, bytes);
    *end++ = '\n';
    write_whole_file("STACK.TXT", text, uint16_t(end - text));
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
    use_live_text_page();
    install_snapshot_key(pc::video_base());
    write_whole_file("MENU.RDY", "", 0);
    const uint16_t top = stack_pointer();
    paint_stack(top);
    run_stand_in_session();
    const uint16_t used = stack_used(top);
    remove_snapshot_key();
    write_stack_figure(used);
    pc::terminate(0);
}
