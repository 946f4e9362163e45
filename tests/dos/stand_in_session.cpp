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

// This program's own settings file, beside its program file, which holds the help pages.
constexpr char own_settings_file[] = "MENUTEST.DEF";

}  // namespace

void run_stand_in_session() {
    // Saves go to the root of the current drive, the settings to MENUTEST.DEF there,
    // and help pages come from MENUTEST.COM there.
    settings.output_directory[0] = 0;
    for (uint8_t i = 0; i < sizeof own_settings_file; ++i) settings_file_path[i] = own_settings_file[i];
    load_settings();
    form_hotkey_name(hotkey_name, settings.shown_hotkey);
    popup_request = 0;
    set_session_exit(leave_session);
    run_session_body(run_main_menu);
}
