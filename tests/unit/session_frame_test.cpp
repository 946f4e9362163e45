// The session frame: the interrupted program's context saved at entry, replaced
// while the session runs, and given back at the exit however the session ends.
#include <gtest/gtest.h>

#include "console/bios_data_area.h"
#include "resident/session_frame.h"
#include "resident_fixture.h"

namespace {

using fixture::key;
using fixture::key_escape;

constexpr uint16_t program_psp = 0x2345;
constexpr pc::FarPointer program_dta = {0x0080, program_psp};
constexpr pc::ExtendedError program_error = {2, 0x0801, 0x0200, 0, 0, 0x1234, 0, 0x5678, 0, 0, 0};
constexpr pc::FarPointer program_handlers[session_vector_count] = {{0x11, 0x3000}, {0x22, 0x3000}, {0x33, 0x3000}};

class SessionFrame : public fixture::ResidentTest {
protected:
    // A program on page 1 with Ctrl-Break checking on, a pending DOS error, its own
    // PSP and DTA, and handlers of its own.
    void SetUp() override {
        ResidentTest::SetUp();
        sim::Devices& d = sim::devices();
        d.video_mode = 3;
        d.active_page = 1;
        d.cursor[1] = {0, 0, 12, 34};
        d.cursor_start_line = 6;
        d.cursor_end_line = 7;
        d.break_state = 1;
        d.extended_error = program_error;
        d.current_psp = program_psp;
        d.dta = program_dta;
        for (uint8_t i = 0; i < session_vector_count; ++i) pc::set_vector(session_vectors[i], program_handlers[i]);
    }

    static void expect_program_context() {
        const sim::Devices& d = sim::devices();
        EXPECT_EQ(d.break_state, 1);
        EXPECT_EQ(d.extended_error.ax, program_error.ax);
        EXPECT_EQ(d.extended_error.bx, program_error.bx);
        EXPECT_EQ(d.extended_error.es, program_error.es);
        EXPECT_EQ(d.current_psp, program_psp);
        EXPECT_EQ(d.dta.offset, program_dta.offset);
        EXPECT_EQ(d.dta.segment, program_dta.segment);
        EXPECT_EQ(d.cursor[1].row, 12);
        EXPECT_EQ(d.cursor[1].column, 34);
        EXPECT_EQ(d.cursor_start_line, 6);
        EXPECT_EQ(d.cursor_end_line, 7);
        for (uint8_t i = 0; i < session_vector_count; ++i) {
            EXPECT_EQ(pc::get_vector(session_vectors[i]).offset, program_handlers[i].offset);
            EXPECT_EQ(pc::get_vector(session_vectors[i]).segment, program_handlers[i].segment);
        }
    }

    static void expect_session_context() {
        const sim::Devices& d = sim::devices();
        EXPECT_EQ(d.break_state, 0);
        EXPECT_EQ(d.current_psp, sim::program_segment);
        EXPECT_EQ(pc::video_base(), 0xB900);
        for (uint8_t i = 0; i < session_vector_count; ++i) {
            EXPECT_EQ(pc::get_vector(session_vectors[i]).offset, session_handler_entries[i]);
            EXPECT_EQ(pc::get_vector(session_vectors[i]).segment, sim::program_segment);
        }
    }
};

TEST_F(SessionFrame, EveryFieldIsReplacedDuringTheSessionAndGivenBackAfter) {
    sim::between_keys([] {
        expect_session_context();
        // The session's own calls change the DOS state on the way.
        pc::set_dta({0x200, sim::program_segment});
        sim::devices().extended_error = {18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    sim::press(key_escape);
    ::run_session();
    expect_program_context();
}

TEST_F(SessionFrame, TheHotkeyInsideANestedPromptEndsTheSessionTheSameWay) {
    sim::devices().active_page = 0;  // the page of dots
    sim::press(key(0x21, 'f'));      // the forename prompt
    sim::press_hotkey();
    const std::vector<uint8_t> before = screen();
    ::run_session();
    expect_program_context();
    EXPECT_EQ(popup_request, 0);
    EXPECT_EQ(screen(), before);
}

// Ctrl-Break as the BIOS reports it: the break flag set, then the key 0000h queued.
void press_ctrl_break() {
    sim::between_keys([] { pc::write_far_byte(break_flag_address, 0x80); });
    sim::press(0x0000);
}

TEST_F(SessionFrame, CtrlBreakInTheSessionLeavesNoTraceForDosOrTheProgram) {
    struct Case {
        const char* what;
        uint8_t program_flag;  // a Ctrl-Break of the program's own stays pending
        bool in_prompt;
    };
    const Case cases[] = {
        {"in the menu", 0x00, false},
        {"in the forename prompt", 0x00, true},
        {"in the menu, the program's own break pending", 0x80, false},
    };
    for (const Case& c : cases) {
        SetUp();
        pc::write_far_byte(break_flag_address, c.program_flag);
        const std::string forename = settings.forename;
        if (c.in_prompt) sim::press(key(0x21, 'f'));
        press_ctrl_break();
        if (c.in_prompt) sim::press(key_escape);
        sim::press(key_escape);
        ::run_session();
        EXPECT_EQ(pc::read_far_byte(break_flag_address), c.program_flag) << c.what;
        EXPECT_TRUE(sim::devices().keys.empty()) << c.what << ": the session took every key";
        EXPECT_EQ(std::string(settings.forename), forename) << c.what;
        expect_program_context();
    }
}

TEST_F(SessionFrame, MonochromeTextIsAtB000OnPageZero) {
    sim::devices().video_mode = 7;
    sim::devices().active_page = 1;  // what the BIOS says does not count in mode 7
    sim::devices().cursor[0] = {0, 0, 3, 4};
    sim::between_keys([] { EXPECT_EQ(pc::video_base(), 0xB000); });
    sim::press(key_escape);
    ::run_session();
    EXPECT_EQ(sim::devices().cursor[0].row, 3);
    EXPECT_EQ(sim::devices().cursor[1].row, 12);
}

TEST_F(SessionFrame, OutsideTheTextModesThereIsNoSessionButABeep) {
    for (uint8_t mode : {0x00, 0x01, 0x04, 0x06, 0x0D, 0x12, 0x13}) {
        SetUp();
        sim::devices().video_mode = mode;
        const std::vector<uint8_t> memory(sim::machine().memory, sim::machine().memory + sim::memory_bytes);
        ::run_session();  // no key queued: a session would run out of keys
        EXPECT_EQ(sim::devices().beeps, 1u) << int(mode);
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), sim::machine().memory)) << int(mode);
        EXPECT_EQ(sim::devices().current_psp, program_psp) << int(mode);
        EXPECT_EQ(sim::devices().break_state, 1) << int(mode);
    }
}

}  // namespace
