// The installer over the simulated PC: a program loaded with a command tail and an
// environment, the vectors of a BIOS and DOS, DOS's memory chain, a resident copy,
// and the way to run the installer to its end.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/settings.h"
#include "resident/installer.h"
#include "resident_fixture.h"

namespace fixture {

using namespace std::string_literals;

inline constexpr uint16_t environment_segment = 0x0900;
inline constexpr uint16_t resident_copy_segment = 0x0700;

inline const std::string box_top = "\t\t\xC9" + std::string(32, '\xCD') + "\xBB\r\n";
inline const std::string box_bottom = "\t\t\xC8" + std::string(32, '\xCD') + "\xBC\n";
inline std::string banner(const std::string& name) {
    return box_top + "\t\t\xBA PANOCLIP" + std::string(23, ' ') + "\xBA\r\n" + "\t\t\xBA press:   " + name +
           "    to call.\xBA\r\n" + box_bottom;
}
inline std::string already_resident_box(const std::string& name) {
    return box_top + "\t\t\xBA PANOCLIP already resident !!   \xBA\r\n" + "\t\t\xBA press:   " + name +
           "    to call.\xBA\r\n" + box_bottom;
}

class InstallerTest : public ResidentTest {
protected:
    void SetUp() override {
        ResidentTest::SetUp();
        busy_flag = 1;
        popup_request = 1;  // as in the image
        settings.output_directory[0] = 0;
        copy_text(settings_file_path, "PANOCLIP.DEF");
        set_command_tail("");
        set_environment("COMSPEC=C:\\COMMAND.COM\0PATH=C:\\\0\0\x01\0C:\\PANOCLIP.COM\0"s);
        for (uint8_t number = 0; number < 0x30; ++number) pc::set_vector(number, {uint16_t(0x100 + number), 0xF000});
        pc::set_vector(0x21, {0x40F8, 0x0123});
    }

    static void set_command_tail(const std::string& tail) {
        const uint16_t psp = pc::own_segment();
        pc::write_far_byte({0x80, psp}, uint8_t(tail.size()));
        for (size_t i = 0; i < tail.size(); ++i) pc::write_far_byte({uint16_t(0x81 + i), psp}, uint8_t(tail[i]));
        pc::write_far_byte({uint16_t(0x81 + tail.size()), psp}, '\r');
    }

    static void set_environment(const std::string& block) {
        pc::write_far_word({0x2C, pc::own_segment()}, environment_segment);
        for (size_t i = 0; i < block.size(); ++i) pc::write_far_byte({uint16_t(i), environment_segment}, uint8_t(block[i]));
    }

    static std::string program_in(const std::string& path) {
        return "PATH=C:\\\0\0\x01\0"s + path + "\0"s;
    }

    // Runs the installer to its end.
    static sim::ProgramEnded install_program() {
        try {
            install();
        } catch (const sim::ProgramEnded& ended) {
            return ended;
        }
        ADD_FAILURE() << "the installer returned";
        return {};
    }
};

// A copy that ran its installer: the resident mark and the identification at 100h.
inline void place_resident_copy(uint16_t segment, uint16_t hotkey) {
    fixture::place_program_image(segment);
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(0x100 + i), segment}, 0xFF);
    pc::write_far_word({uint16_t(settings_block_offset + offsetof(SettingsBlock, shown_hotkey)), segment}, hotkey);
}

// DOS's memory with a block at 0700h before this program's environment and block.
inline void lay_out_memory_with(const sim::MemoryBlock& low, const std::vector<sim::MemoryBlock>& upper = {}) {
    sim::lay_out_memory(0x06FF, {low, {sim::program_segment, 0x40}, {0, 0x06BE}, {sim::program_segment, 0}}, upper);
}

}  // namespace fixture
