// The session frame's saving and restoring of the interrupted program's context.
#include "resident/session_frame.h"

#include "console/activation.h"
#include "console/bios_data_area.h"
#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/video_mode.h"
#include "menus/main_menu.h"

constinit pc::FarPointer interrupted_vectors[session_vector_count] = {};

namespace {

// Everything else of the interrupted program that the pop-up would otherwise disturb.
struct InterruptedContext {
    uint8_t break_state;
    uint8_t bios_break_flag;  // a Ctrl-Break in the session leaves no trace for DOS
    uint8_t active_page;
    pc::ExtendedError extended_error;
    uint16_t psp;
    pc::FarPointer dta;
    pc::Cursor cursor;
};
constinit InterruptedContext interrupted = {};

[[noreturn]] void leave_session() {
    popup_request = 0;
    abandon_session_body();
}

void run_main_menu() { open_main_menu(); }

}  // namespace

void run_session() {
    const pc::VideoMode video = pc::get_video_mode();
    if (!is_text_mode(video.mode)) {
        beep();  // the request is dropped: nothing could be shown or captured
        return;
    }
    const uint16_t own = pc::own_segment();
    for (uint8_t i = 0; i < session_vector_count; ++i) {
        interrupted_vectors[i] = pc::get_vector(session_vectors[i]);
        pc::set_vector(session_vectors[i], {session_handler_entries[i], own});
    }
    interrupted.break_state = pc::get_break_state();
    pc::set_break_state(0);
    interrupted.bios_break_flag = pc::read_far_byte(break_flag_address);
    pc::get_extended_error(interrupted.extended_error);
    interrupted.psp = pc::get_psp();
    pc::set_psp(own);
    interrupted.dta = pc::get_dta();
    interrupted.active_page = video.mode == monochrome_mode ? 0 : video.page;
    pc::set_video_base(text_page_segment(video.mode, interrupted.active_page));
    interrupted.cursor = pc::read_cursor(interrupted.active_page);

    set_session_exit(leave_session);
    run_session_body(run_main_menu);

    // The session exit: the request that may have ended the session is spent.
    popup_request = 0;
    pc::set_cursor_shape(interrupted.cursor.start_line, interrupted.cursor.end_line);
    pc::set_cursor_position(interrupted.active_page, interrupted.cursor.row, interrupted.cursor.column);
    pc::set_dta(interrupted.dta);
    pc::set_psp(interrupted.psp);
    pc::set_extended_error(interrupted.extended_error);
    pc::write_far_byte(break_flag_address, interrupted.bios_break_flag);
    pc::set_break_state(interrupted.break_state);
    for (uint8_t i = 0; i < session_vector_count; ++i) pc::set_vector(session_vectors[i], interrupted_vectors[i]);
}
