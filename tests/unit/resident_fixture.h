// The resident copy over the simulated PC: the hooks' cells fresh, the keyboard
// interrupt reaching the keyboard hook, and the program image in memory at its PSP.
#pragma once
#include <stdint.h>

#include "console/activation.h"
#include "console/simulated_pc.h"
#include "resident/hooks.h"
#include "resident/hooks_simulated.h"
#include "resident/resident_image.h"
#include "session_fixture.h"

namespace fixture {

inline constexpr uint16_t key_f10 = 0x4400;
inline constexpr uint8_t entry_jump = 0xE9;

// The first bytes of an image of the program that has not run its installer.
inline void place_program_image(uint16_t segment) {
    pc::write_far_byte({image_start, segment}, entry_jump);
    for (uint8_t i = 0; i < identification_bytes; ++i) {
        pc::write_far_byte({uint16_t(image_start + resident_mark_bytes + i), segment}, uint8_t(identification.text[i]));
    }
}

inline pc::FarPointer critical_error_flag() {
    const pc::FarPointer indos = sim::devices().indos;
    return {uint16_t(indos.offset - 1), indos.segment};
}

class ResidentTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        capture_word = 0;
        keys_held_back = 0;
        disk_busy_count = 0;
        video_busy_count = 0;
        print_screen_busy_count = 0;
        timer_reentry_count = idle_reentry_count = 0;
        indos_address = sim::devices().indos;
        busy_flag = 0;
        popup_request = 0;
        sessions_entered = 0;
        sim::devices().keyboard_intercept = keyboard_intercept;
        place_program_image(sim::program_segment);
    }
};

}  // namespace fixture
