// MENUTEST.COM: a pop-up session over the live screen, run from the DOS prompt by the
// stand-in for the resident core. Writes MENU.RDY once the menu is about to take keys,
// so that a test knows when to type. F9 is kept from the session: each press writes
// the text page to SHOT00.BIN, SHOT01.BIN and so on instead, so that a test can compare
// every window with the native build's.
#include "console/platform.h"
#include "tests/dos/snapshot_key.h"
#include "tests/dos/stand_in_session.h"

namespace {

void write_ready_marker() {
    const pc::DosResult created = pc::create_file("MENU.RDY");
    if (!created.failed) pc::close_file(created.value);
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
    const pc::VideoMode video = pc::get_video_mode();
    pc::set_video_base(video.mode == 7 ? 0xB000 : uint16_t(0xB800 + video.page * 0x100));
    install_snapshot_key(pc::video_base());
    write_ready_marker();
    run_stand_in_session();
    remove_snapshot_key();
    pc::terminate(0);
}
