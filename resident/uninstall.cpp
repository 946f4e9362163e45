// Uninstall: the vectors given back and the memory released, or the trapped box.
#include "resident/uninstall.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/program_segment.h"
#include "console/saved_rectangle.h"
#include "console/text_screen.h"
#include "resident/hooks.h"
#include "resident/resident_image.h"

namespace {

constexpr uint8_t box_width = 29;
constexpr uint8_t box_height = 3;

const char trapped_texts[] =
    "PANOCLIP is trapped beneath\0"
    "another or other TSRs\0"
    "You must remove those first\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD Press any key \0";

// Every hooked vector still leads into this copy, and interrupt 21h to DOS: no
// program loaded later would be left calling into released memory.
bool vectors_are_own(uint16_t own) {
    for (uint8_t number : hooked_interrupts) {
        if (pc::get_vector(number).segment != own) return false;
    }
    return pc::get_vector(dos_interrupt).segment == dos_segment;
}

}  // namespace

MenuEnding uninstall() {
    restore_rectangle();
    const uint16_t own = pc::own_segment();
    if (vectors_are_own(own)) {
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) pc::set_vector(hooked_interrupts[i], previous_vectors[i]);
        for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(image_start + i), own}, 0);
        // Read from the PSP while it is still this program's; 0 when the program
        // was loaded without an environment.
        const uint16_t environment = pc::read_far_word({environment_segment_offset, own});
        pc::free_memory(own);
        if (environment != 0) pc::free_memory(environment);
        end_session();
    }
    const uint16_t text = draw_frame(settings.menu_position, box_width, box_height, scheme(3), FrameStyle::doubled);
    draw_text_list(text, scheme(3), trapped_texts);
    beep();
    wait_for_key();
    restore_rectangle();
    end_session();
}
