// The hooks as a state machine over the activation cells: the hotkey, the key
// capture, and when the timer and idle hooks start a session.
#include <gtest/gtest.h>

#include "resident_fixture.h"

namespace {

using fixture::key_escape;

// A key press sends its scan code and its release sends the same code with bit 7 set, so the
// release of F10 is 0x80 | 0x44 = 0xC4.
constexpr uint8_t f10 = 0x44;
// These are bits of the BIOS shift-flags byte. A Hotkey's shift_mask uses the same values, so one
// constant serves for what is held and for what is wanted.
constexpr uint8_t right_shift = 1, left_shift = 2, ctrl = 4, alt = 8;
// The lock states share the byte with the shift keys, in its high nibble. The hook has to mask
// them off before comparing: Alt with all four on reads 0xF8 and must still equal a mask of 8.
constexpr uint8_t scroll_lock_on = 0x10, num_lock_on = 0x20, caps_lock_on = 0x40, insert_on = 0x80;

class Hooks : public fixture::ResidentTest {};

struct KeyCase {
    const char* what;
    Hotkey hotkey;
    uint8_t shift_flags;
    uint8_t code;
    bool matches;
};

TEST_F(Hooks, KeyboardInterceptMatchesTheHotkeyExactly) {
    const KeyCase cases[] = {
        {"F10 alone", {f10, 0}, 0, f10, true},
        {"Shift+F10 against F10", {f10, 0}, left_shift, f10, false},
        {"F10's release code", {f10, 0}, 0, 0x80 | f10, false},
        {"another key", {f10, 0}, 0, 0x43, false},
        {"the prefix of a grey key", {f10, 0}, 0, 0xE0, false},
        {"Alt+F10", {f10, alt}, alt, f10, true},
        {"Alt+F10 with Ctrl held too", {f10, alt}, alt | ctrl, f10, false},
        {"Alt+F10 with the lock keys on", {f10, alt}, alt | caps_lock_on | num_lock_on | scroll_lock_on | insert_on, f10, true},
        {"right Shift against left", {f10, right_shift}, left_shift, f10, false},
        {"grey up arrow's second code against keypad 8", {0x48, 0}, 0, 0x48, true},
    };
    for (const KeyCase& c : cases) {
        settings.active_hotkey = c.hotkey;
        popup_request = 0;
        keys_held_back = 0;
        pc::write_far_word(sim::keyboard_buffer_head, 0x1E);
        pc::write_far_word(sim::keyboard_buffer_tail, 0x24);  // three keys typed ahead
        pc::write_far_byte(sim::shift_flags_address, c.shift_flags);

        EXPECT_EQ(keyboard_intercept(c.code), !c.matches) << c.what;  // passed on unless it matched
        EXPECT_EQ(popup_request, c.matches ? 1 : 0) << c.what;
        EXPECT_EQ(pc::read_far_word(sim::keyboard_buffer_tail), c.matches ? 0x1E : 0x24) << c.what;
        // The BIOS acknowledges the key and ends the interrupt, whatever the intercept says.
        EXPECT_EQ(sim::devices().end_of_interrupts, 0u) << c.what;
    }
}

TEST_F(Hooks, ArmedCaptureTakesTheNextPressInsteadOfTheHotkey) {
    capture_word = capture_armed;
    pc::write_far_byte(sim::shift_flags_address, alt | caps_lock_on);
    for (uint8_t leaves_it_armed : {uint8_t(0x80 | f10), uint8_t(0xE0), uint8_t(0xE1), uint8_t(0xFA)}) {
        EXPECT_TRUE(keyboard_intercept(leaves_it_armed));
        EXPECT_EQ(capture_word, capture_armed) << int(leaves_it_armed);
    }
    EXPECT_TRUE(keyboard_intercept(f10));  // the hotkey itself, passed on to the BIOS
    EXPECT_EQ(capture_word, 0x0844);
    EXPECT_EQ(popup_request, 0);
    EXPECT_TRUE(keyboard_intercept(0x1E));  // disarmed: the next key is not captured
    EXPECT_EQ(capture_word, 0x0844);
}

// Presses that follow the hotkey before the next tick were typed for the session: they
// are dropped, releases go on. The tick ends that, so a session that cannot start yet
// (DOS inside a call, a critical error's question) leaves later keys to the program;
// a session that starts from the idle interrupt before the tick gets them too.
TEST_F(Hooks, PressesBetweenTheHotkeyAndTheSessionAreDropped) {
    constexpr uint8_t escape_press = 0x01, escape_release = 0x81, a_press = 0x1E;
    pc::write_far_byte(sim::devices().indos, 1);  // no session at the next tick
    EXPECT_FALSE(keyboard_intercept(f10));
    EXPECT_FALSE(keyboard_intercept(escape_press)) << "a press before the tick";
    EXPECT_TRUE(keyboard_intercept(escape_release)) << "its release";
    EXPECT_TRUE(keyboard_intercept(0xE0)) << "a prefix";
    timer_hook();
    EXPECT_EQ(sessions_entered, 0u);
    EXPECT_EQ(popup_request, 1) << "the request waits for DOS";
    EXPECT_TRUE(keyboard_intercept(a_press)) << "a press after the tick";

    SetUp();
    EXPECT_FALSE(keyboard_intercept(f10));
    pc::write_far_byte(sim::devices().indos, 1);  // DOS waits for a key, as at the prompt
    sim::press(key_escape);
    idle_hook();
    EXPECT_EQ(sessions_entered, 1u);
    EXPECT_TRUE(keyboard_intercept(a_press)) << "a press after the session began";
}

// What must hold for a tick to start a session, each broken in turn.
struct Condition {
    const char* what;
    // It runs after SetUp and after the request is made, so a case may also withdraw the request.
    // The lambdas capture nothing, which lets them convert to this plain function pointer.
    void (*make_unsafe)();
};
// Each entry breaks one condition and leaves the others satisfied, so a failure points at one
// check in the hook. The in_service values are bits of the first controller's in-service register:
// 0x02 is IRQ 1, 0x10 is IRQ 4 and 0x04 is IRQ 2, the cascade line.
const Condition timer_conditions[] = {
    {"a session is running", [] { busy_flag = 1; }},
    {"no pop-up requested", [] { popup_request = 0; }},
    {"DOS is inside a call", [] { pc::write_far_byte(sim::devices().indos, 1); }},
    {"DOS handles a critical error", [] { pc::write_far_byte(fixture::critical_error_flag(), 1); }},
    {"a disk service is in progress", [] { disk_busy_count = 1; }},
    {"a print screen is in progress", [] { print_screen_busy_count = 1; }},
    {"a video service is in progress", [] { video_busy_count = 1; }},
    {"the timer hook is already running", [] { timer_reentry_count = 1; }},
    {"the tick came inside the keyboard's handler", [] { sim::devices().in_service = 0x02; }},
    {"the tick came inside COM1's handler", [] { sim::devices().in_service = 0x10; }},
    {"the tick came inside a handler behind the second controller", [] { sim::devices().in_service = 0x04; }},
};

TEST_F(Hooks, TimerTickStartsASessionOnlyWhenAllIsIdle) {
    for (const Condition& c : timer_conditions) {
        // The fixture is set up again for each case, so that one broken condition does not hide
        // the next and the tick count starts from zero.
        SetUp();
        popup_request = 1;
        c.make_unsafe();
        // These are read after make_unsafe because some cases change these very cells. The hook
        // must leave them as it found them, not at a fixed value.
        const bool was_busy = busy_flag, was_requested = popup_request;
        const uint8_t reentries = timer_reentry_count;
        timer_hook();
        EXPECT_EQ(sessions_entered, 0u) << c.what;
        EXPECT_EQ(sim::devices().ticks, 1u) << c.what << ": the clock runs first";
        EXPECT_EQ(popup_request, was_requested) << c.what << ": the request stays pending";
        EXPECT_EQ(busy_flag, was_busy) << c.what;
        // The count must balance on the refusing paths too: 1 stays 1 in the re-entry case and 0
        // stays 0 elsewhere. A count left raised would block later ticks.
        EXPECT_EQ(timer_reentry_count, reentries) << c.what;
        EXPECT_EQ(sim::devices().end_of_interrupts, 0u) << c.what;
    }
    // The same tick with nothing broken does start a session. Without this part, a hook that did
    // nothing but chain would pass the loop above.
    SetUp();
    popup_request = 1;
    // The Esc is queued first because the session runs to its end inside timer_hook, which returns
    // only after something has closed it.
    sim::press(key_escape);
    timer_hook();
    EXPECT_EQ(sessions_entered, 1u);
    EXPECT_EQ(sim::devices().end_of_interrupts, 0u) << "the clock's handler ended the tick's level";
    EXPECT_EQ(popup_request, 0);
    EXPECT_EQ(busy_flag, 0);
    EXPECT_EQ(timer_reentry_count, 0);
}

// Unlike a tick, the idle call is made by DOS itself, so an in-DOS count of 1 is normal here and
// must not hold the session back. A critical error or a running session still does.
TEST_F(Hooks, IdleCallStartsASessionInsideDosButNotInACriticalError) {
    popup_request = 1;
    pc::write_far_byte(sim::devices().indos, 1);  // DOS waits for console input
    pc::write_far_byte(fixture::critical_error_flag(), 1);
    idle_hook();
    EXPECT_EQ(sessions_entered, 0u);
    EXPECT_EQ(popup_request, 1);
    pc::write_far_byte(fixture::critical_error_flag(), 0);
    busy_flag = 1;
    idle_hook();
    EXPECT_EQ(sessions_entered, 0u);
    busy_flag = 0;
    sim::press(key_escape);
    idle_hook();
    EXPECT_EQ(sessions_entered, 1u);
    EXPECT_EQ(popup_request, 0);
    EXPECT_EQ(busy_flag, 0);
    EXPECT_EQ(idle_reentry_count, 0);
    EXPECT_EQ(sim::devices().end_of_interrupts, 0u);
}

TEST_F(Hooks, IdleCallBeneathAnotherDosCallWaitsForIt) {
    popup_request = 1;
    // A count above 1 means that a further DOS call is active beneath the one that is idling. The
    // values go from just past the permitted 1 up to the largest the byte can hold.
    for (uint8_t indos : {2, 3, 0xFF}) {
        pc::write_far_byte(sim::devices().indos, indos);
        idle_hook();
        EXPECT_EQ(sessions_entered, 0u) << int(indos);
        EXPECT_EQ(popup_request, 1) << int(indos);
        EXPECT_EQ(idle_reentry_count, 0) << int(indos);
    }
    // The call beneath has returned: DOS waits at the prompt again.
    pc::write_far_byte(sim::devices().indos, 1);
    sim::press(key_escape);
    idle_hook();
    EXPECT_EQ(sessions_entered, 1u);
}

TEST_F(Hooks, TickInsideADeviceHandlerLeavesItsLevelInServiceAndPopsUpLater) {
    popup_request = 1;
    sim::devices().in_service = 0x10;
    // Several refused ticks in a row show that the request is kept until it can be served, not
    // dropped after the first attempt.
    for (int tick = 0; tick < 3; ++tick) timer_hook();
    EXPECT_EQ(sessions_entered, 0u);
    EXPECT_EQ(popup_request, 1);
    EXPECT_EQ(sim::devices().end_of_interrupts, 0u) << "the handler's level is not ended for it";
    sim::devices().in_service = 0;  // the handler has sent its own end of interrupt
    sim::press(key_escape);
    timer_hook();
    EXPECT_EQ(sessions_entered, 1u);
    EXPECT_EQ(sim::devices().end_of_interrupts, 0u);
}

TEST_F(Hooks, BusyCountsHoldTheTickUntilTheServiceReturns) {
    popup_request = 1;
    // Each hook takes the service it wraps as a callable, so the innermost tick arrives with all
    // three busy counts raised.
    disk_hook([] {
        video_hook([] { print_screen_hook([] { timer_hook(); }); });
        // The video service has returned while the disk service is still running, so each count
        // must follow its own service and fall as soon as that one ends.
        EXPECT_EQ(video_busy_count, 0);
        EXPECT_EQ(disk_busy_count, 1);
    });
    EXPECT_EQ(sessions_entered, 0u);
    EXPECT_EQ(disk_busy_count + video_busy_count + print_screen_busy_count, 0);
    sim::press(key_escape);
    timer_hook();
    EXPECT_EQ(sessions_entered, 1u);
}

TEST_F(Hooks, TicksAndIdleCallsDuringASessionOnlyChain) {
    popup_request = 1;
    sim::between_keys([] {
        timer_hook();
        idle_hook();
        // Two ticks: the one that started this session and the one just nested in it. The idle
        // call adds none.
        EXPECT_EQ(sim::devices().ticks, 2u);
    });
    sim::press(key_escape);
    timer_hook();
    EXPECT_EQ(sessions_entered, 1u);
    // The same from a session that the idle hook started.
    popup_request = 1;
    sim::between_keys([] { timer_hook(); });
    sim::press(key_escape);
    idle_hook();
    // One more than before, so the tick nested in the idle hook's session started none of its own.
    EXPECT_EQ(sessions_entered, 2u);
}

TEST_F(Hooks, HotkeyDuringASessionEndsItAndStartsNoOther) {
    popup_request = 1;
    sim::between_keys([] {
        pc::write_far_byte(sim::shift_flags_address, 0);
        EXPECT_FALSE(keyboard_intercept(f10));
    });
    timer_hook();
    EXPECT_EQ(sessions_entered, 1u);
    EXPECT_EQ(popup_request, 0);
    EXPECT_EQ(busy_flag, 0);
    timer_hook();
    idle_hook();
    EXPECT_EQ(sessions_entered, 1u);
}

}  // namespace
