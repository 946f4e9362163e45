// The hooks and session entry of the native build, over the simulated PC.
#include "resident/hooks_simulated.h"

#include "console/activation.h"
#include "console/settings_block.h"
#include "console/simulated_pc.h"
#include "resident/hooks.h"
#include "resident/session_frame.h"

// Where vectors point at the hooks and handlers in the simulated resident copy.
constinit const uint16_t hook_entries[hooked_interrupt_count] = {0x0205, 0x0208, 0x0210, 0x0213, 0x0215, 0x0228};
// Paired by index with session_vectors when run_session installs the handlers, so both keep one
// order.
constinit const uint16_t session_handler_entries[session_vector_count] = {0x021B, 0x0223, 0x0224, 0x022F};

unsigned sessions_entered = 0;

namespace {

constexpr uint8_t shift_keys = 0x0F;
constexpr uint8_t highest_press_code = 0x80;

// The busy flag spans the whole session, so neither hook can start a second one inside it.
void session_entry() {
    busy_flag = 1;
    keys_held_back = 0;
    ++sessions_entered;
    run_session();
    busy_flag = 0;
}

uint8_t critical_error_flag() {
    return pc::read_far_byte({uint16_t(indos_address.offset - 1), indos_address.segment});
}

uint8_t indos_flag() { return pc::read_far_byte(indos_address); }

}  // namespace

bool keyboard_intercept(uint8_t code) {
    const uint8_t shift = pc::read_far_byte(sim::shift_flags_address) & shift_keys;
    if (capture_word == capture_armed) {
        // Ctrl (4) with scan code 3Bh is stored as 043Bh; release codes above 80h leave the cell
        // armed.
        if (code <= highest_press_code) capture_word = uint16_t(shift << 8 | code);
        return true;
    }
    // Releases still pass, so the BIOS sees shift keys come up.
    if (keys_held_back && code < highest_press_code) return false;
    // The shift state must match exactly: an extra shift key held down makes it no hotkey.
    if (shift != settings.active_hotkey.shift_mask) return true;
    if (code != settings.active_hotkey.scan_code) return true;
    // Tail equal to head empties the BIOS buffer, dropping keys typed ahead.
    pc::write_far_word(sim::keyboard_buffer_tail, pc::read_far_word(sim::keyboard_buffer_head));
    popup_request = 1;
    keys_held_back = 1;
    return false;
}

void timer_hook() {
    ++sim::devices().ticks;
    // Comes before the tests below, so keys are released at this tick even when no session can
    // start.
    keys_held_back = 0;
    if (timer_reentry_count != 0) return;
    ++timer_reentry_count;
    // If a test fails, the request stays set and a later tick or idle call tries again.
    if (busy_flag == 0 && popup_request != 0 && critical_error_flag() == 0 && indos_flag() == 0 &&
        sim::devices().in_service == 0 && disk_busy_count == 0 && print_screen_busy_count == 0 &&
        video_busy_count == 0) {
        popup_request = 0;
        session_entry();
    }
    --timer_reentry_count;
}

void idle_hook() {
    if (idle_reentry_count != 0) return;
    ++idle_reentry_count;
    // DOS issues interrupt 28h from inside its own input wait, where InDOS is already 1; 2 or more
    // means a nested call.
    if (busy_flag == 0 && popup_request != 0 && critical_error_flag() == 0 && indos_flag() <= 1) {
        popup_request = 0;
        session_entry();
    }
    --idle_reentry_count;
}

namespace {
void counted(volatile uint8_t& count, const std::function<void()>& service) {
    // A count, not a flag: a nested call goes 1, 2, 1, 0, and the timer sees zero only after the
    // outermost returns.
    count = uint8_t(count + 1);
    service();
    count = uint8_t(count - 1);
}
}  // namespace

void disk_hook(const std::function<void()>& service) { counted(disk_busy_count, service); }
void video_hook(const std::function<void()>& service) { counted(video_busy_count, service); }
void print_screen_hook(const std::function<void()>& service) { counted(print_screen_busy_count, service); }
