// The stand-in session frame, compiled into the DOS test program and the native replay.
#include "tests/dos/stand_in_session.h"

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

}  // namespace

void run_stand_in_session() {
    // Saves go to the root of the current drive, the settings to PANOCLIP.DEF there.
    settings.output_directory[0] = 0;
    load_settings();
    form_hotkey_name(hotkey_name, settings.shown_hotkey);
    popup_request = 0;
    set_session_exit(leave_session);
    run_session_body(run_main_menu);
}
