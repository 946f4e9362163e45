// Uninstall: the vectors given back and both blocks released, or the trapped box
// when a program loaded later hooked one of the seven interrupts.
#include <gtest/gtest.h>

#include "console/text_screen.h"
#include "resident_fixture.h"

namespace {

using fixture::key;
using fixture::row_text;

// Presses U in a session and checks what becomes of the resident program. SetUp() lays out memory
// and vectors as after installation; a test then changes some vectors, queues its keys and lets
// run_session() use them up. With the hooked vectors and that of DOS in place, everything is given
// back; one of them pointing elsewhere brings up the box and leaves the program resident. The
// screen has to come back unchanged either way.
constexpr uint16_t environment_segment = 0x0900;
constexpr uint16_t later_program = 0x2000;
constexpr uint16_t key_u = 0x1675;

class Uninstall : public fixture::ResidentTest {
protected:
    // The state installation leaves.
    void SetUp() override {
        ResidentTest::SetUp();
        // DOS keeps the segment of a program's environment at offset 2Ch of its PSP.
        pc::write_far_word({0x2C, sim::program_segment}, environment_segment);
        for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(0x100 + i), sim::program_segment}, 0xFF);
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
            // Each old vector gets its own offset, so vectors given back in the wrong order show:
            // the third is F000:0102.
            previous_vectors[i] = {uint16_t(0x100 + i), 0xF000};
            pc::set_vector(hooked_interrupts[i], {hook_entries[i], sim::program_segment});
        }
        dos_segment = 0x0123;
        // Interrupt 21h points into dos_segment here; the trapped test moves it away.
        pc::set_vector(0x21, {0x40F8, dos_segment});
    }
};

TEST_F(Uninstall, GivesTheVectorsBackAndReleasesBothBlocks) {
    struct Case {
        const char* what;
        uint16_t environment;
        // In the order of release, which the comparison checks too.
        std::vector<uint16_t> freed;
    };
    const Case cases[] = {
        {"with an environment", environment_segment, {sim::program_segment, environment_segment}},
        {"loaded without one", 0, {sim::program_segment}},
    };
    for (const Case& c : cases) {
        // The pass before has given the vectors back and cleared the marks, so each case installs
        // anew.
        SetUp();
        pc::write_far_word({0x2C, sim::program_segment}, c.environment);
        // A later program that hooked the keyboard intercept and has put the old vector
        // back; one that hooked the keyboard interrupt, which PANOCLIP leaves alone.
        pc::set_vector(0x15, {0x10, later_program});
        // Entry 4 has to be that of interrupt 15h: hook_entries and hooked_interrupts run in step.
        pc::set_vector(0x15, {hook_entries[4], sim::program_segment});
        pc::set_vector(0x09, {0x10, later_program});
        const std::vector<uint8_t> before = screen();
        sim::press(key_u);
        run_session();
        for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
            EXPECT_EQ(pc::get_vector(hooked_interrupts[i]).offset, 0x100 + i) << c.what;
            EXPECT_EQ(pc::get_vector(hooked_interrupts[i]).segment, 0xF000) << c.what;
        }
        for (uint8_t i = 0; i < resident_mark_bytes; ++i) {
            EXPECT_EQ(pc::read_far_byte({uint16_t(0x100 + i), sim::program_segment}), 0) << c.what;
        }
        EXPECT_EQ(sim::devices().freed_segments, c.freed) << c.what;
        EXPECT_EQ(screen(), before) << c.what;
        EXPECT_EQ(sim::devices().beeps, 0u) << c.what;
    }
}

TEST_F(Uninstall, AnyVectorTakenByALaterProgramTrapsIt) {
    for (uint8_t number : {0x05, 0x08, 0x10, 0x13, 0x15, 0x28, 0x21}) {
        SetUp();
        pc::set_vector(number, {0x10, later_program});
        const std::vector<uint8_t> before = screen();
        sim::press(key_u);
        // Queued between U and the space, so it runs while the box waits for a key and is still on
        // the screen.
        sim::between_keys([] {
            const uint8_t row = row_of(settings.menu_position), column = column_of(settings.menu_position);
            EXPECT_EQ(row_text(row, column, 31), "\xC9" + std::string(29, '\xCD') + "\xBB");
            EXPECT_EQ(row_text(uint8_t(row + 1), column, 31), "\xBA PANOCLIP is trapped beneath \xBA");
            EXPECT_EQ(row_text(uint8_t(row + 2), column, 31), "\xBA another or other TSRs       \xBA");
            EXPECT_EQ(row_text(uint8_t(row + 3), column, 31), "\xBA You must remove those first \xBA");
            // 1 + 14 + 15 + 1 cells make the same width of 31 as the top line.
            EXPECT_EQ(row_text(uint8_t(row + 4), column, 31), "\xC8" + std::string(14, '\xCD') + " Press any key \xBC");
            EXPECT_EQ(fixture::attribute_at(row, column), scheme(3));
        });
        sim::press(key(0x39, ' '));
        run_session();
        EXPECT_EQ(sim::devices().beeps, 1u) << int(number);
        EXPECT_TRUE(sim::devices().freed_segments.empty()) << int(number);
        // One taken vector keeps the others from being given back: 08h stays with whichever
        // program held it.
        EXPECT_EQ(pc::get_vector(0x08).segment, number == 0x08 ? later_program : sim::program_segment) << int(number);
        EXPECT_EQ(pc::read_far_byte({0x100, sim::program_segment}), 0xFF) << int(number);
        EXPECT_EQ(screen(), before) << int(number);
    }
}

TEST_F(Uninstall, TheHotkeyInTheTrappedBoxEndsTheSessionTheSameWay) {
    pc::set_vector(0x28, {0x10, later_program});
    const std::vector<uint8_t> before = screen();
    sim::press(key_u);
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(screen(), before);
    // The hotkey only closes the box; it must not leave a request to pop up again.
    EXPECT_EQ(popup_request, 0);
    EXPECT_TRUE(sim::devices().freed_segments.empty());
}

}  // namespace
