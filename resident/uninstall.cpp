// Uninstall: the vectors given back and the memory released, or the trapped box.
#include "resident/uninstall.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/text_screen.h"
#include "resident/copy_release.h"
#include "resident/hooks.h"

namespace {

constexpr uint8_t box_width = 29;

}  // namespace

// The literal's implicit NUL follows the last \0, so the list closes with an empty string.
const char trapped_texts[] =
    "PANOCLIP is trapped beneath\0"
    "another or other TSRs\0"
    "You must remove those first\0"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD Press any key \0";

MenuEnding uninstall() {
    restore_rectangle();
    const uint16_t own = pc::own_segment();
    // Writing the old vectors back beneath a program that hooked later would cut its handlers out
    // of the chain, so a copy that is not free stays resident.
    if (copy_is_free(own, dos_segment)) {
        release_copy(own, previous_vectors);
        // This call must not return: control would fall through and draw the trapped box after the
        // release.
        end_session();
    }
    const uint16_t text = draw_frame(settings.menu_position, box_width, trapped_lines, scheme(3), FrameStyle::doubled);
    draw_text_list(text, scheme(3), trapped_texts);
    beep();
    wait_for_key();
    restore_rectangle();
    end_session();
}
