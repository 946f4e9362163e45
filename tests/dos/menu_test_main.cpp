// MENUTEST.COM: a pop-up session over the live screen, started by this stand-in for the
// resident core: it opens the main menu and leaves through the session exit, as a
// hotkey session will. Writes MENU.RDY once the menu is about to take keys, so that
// a test knows when to type. Settings go to PANOCLIP.DEF and saves to the current
// directory of the current drive.
#include "console/activation.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "files/settings.h"
#include "menus/main_menu.h"
#include "resident/hotkey_name.h"

namespace {

void leave_session() {
    popup_request = 0;
    abandon_session_body();
}

void run_main_menu() { open_main_menu(); }

void write_ready_marker() {
    const pc::DosResult created = pc::create_file("MENU.RDY");
    if (!created.failed) pc::close_file(created.value);
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
    const pc::VideoMode video = pc::get_video_mode();
    pc::set_video_base(video.mode == 7 ? 0xB000 : uint16_t(0xB800 + video.page * 0x100));
    settings.output_directory[0] = 0;
    load_settings();
    form_hotkey_name(hotkey_name, settings.shown_hotkey);
    popup_request = 0;
    set_session_exit(leave_session);
    write_ready_marker();
    run_session_body(run_main_menu);
    pc::terminate(0);
}
