// Installation over the simulated PC: the install switch, the resident check, the
// program's path from the environment, the settings file, the banner and the hooks.
#include <gtest/gtest.h>

#include <string>

#include "files/settings.h"
#include "installer_fixture.h"
#include "menus/main_menu.h"

namespace {

using namespace std::string_literals;

using fixture::already_resident_box;
using fixture::banner;
using fixture::resident_copy_segment;

class Installer : public fixture::InstallerTest {};

TEST_F(Installer, OnlyTheFirstSwitchCharacterCounts) {
    const struct {
        const char* tail;
        bool install_switch;
    } cases[] = {
        {"", false}, {" /i", true}, {" -I", true}, {" /Install", true}, {" -x /I", false}, {" I", false}, {" /", false},
    };
    for (const auto& c : cases) {
        SetUp();
        set_command_tail(c.tail);
        const sim::ProgramEnded ended = install_program();
        EXPECT_TRUE(ended.resident) << c.tail;
        EXPECT_EQ(ended.exit_code, 0) << c.tail;
        EXPECT_EQ(popup_request, c.install_switch ? 0 : 1) << c.tail;
        EXPECT_EQ(sim::devices().displayed, c.install_switch ? banner("    F10   ") : "") << c.tail;
        EXPECT_EQ(busy_flag, 0) << c.tail;
    }
}

TEST_F(Installer, HooksSixInterruptsAndRemembersWhatItReplaced) {
    install_program();
    for (uint8_t i = 0; i < hooked_interrupt_count; ++i) {
        const uint8_t number = hooked_interrupts[i];
        EXPECT_EQ(pc::get_vector(number).segment, sim::program_segment) << int(number);
        EXPECT_EQ(pc::get_vector(number).offset, hook_entries[i]) << int(number);
        EXPECT_EQ(previous_vectors[i].offset, 0x100 + number) << int(number);
        EXPECT_EQ(previous_vectors[i].segment, 0xF000) << int(number);
    }
    EXPECT_EQ(dos_segment, 0x0123);
    EXPECT_EQ(indos_address.offset, sim::devices().indos.offset);
    EXPECT_EQ(indos_address.segment, sim::devices().indos.segment);
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) EXPECT_EQ(pc::read_far_byte({uint16_t(0x100 + i), sim::program_segment}), 0xFF);
}

TEST_F(Installer, TheProgramsDirectoryHoldsTheOutputAndTheSettings) {
    const struct {
        const char* what;
        std::string environment;
        const char* output_directory;
        const char* settings_path;
    } cases[] = {
        {"at the root", program_in("C:\\PANOCLIP.COM"), "C:", "C:\\PANOCLIP.DEF"},
        {"in a subdirectory", program_in("C:\\TOOLS\\SNAP\\PANOCLIP.COM"), "C:\\TOOLS\\SNAP", "C:\\TOOLS\\SNAP\\PANOCLIP.DEF"},
        {"no variables", "\0\x01\0C:\\SNAP\\PANOCLIP.COM\0"s, "C:\\SNAP", "C:\\SNAP\\PANOCLIP.DEF"},
        {"a drive without a directory", program_in("C:PANOCLIP.COM"), "C:", "PANOCLIP.DEF"},
        {"no separator", program_in("PANOCLIP.COM"), "", "PANOCLIP.DEF"},
        {"the word after the variables is not 1", "A=1\0\0\x02\0C:\\X\\PANOCLIP.COM\0"s, "", "PANOCLIP.DEF"},
        {"variables past 1024 bytes", "A=" + std::string(1100, 'x') + "\0\0\x01\0C:\\X\\P.COM\0"s, "",
         "PANOCLIP.DEF"},
        {"a path that does not end within 64 bytes", program_in("C:\\" + std::string(61, 'D') + "\\P.COM"), "",
         "PANOCLIP.DEF"},
    };
    for (const auto& c : cases) {
        SetUp();
        set_environment(c.environment);
        install_program();
        EXPECT_STREQ(settings.output_directory, c.output_directory) << c.what;
        EXPECT_STREQ(settings_file_path, c.settings_path) << c.what;
    }
}

TEST_F(Installer, TheSettingsFileReplacesTheBlockDirectoryAndHotkeyIncluded) {
    std::filesystem::create_directories(host("TOOLS"));
    SettingsBlock kept = fixture::compiled_in_settings;
    copy_text(kept.output_directory, "D:\\SNAPS");
    kept.active_hotkey = kept.shown_hotkey = {0x44, 1};  // right Shift with F10
    write_host_file("TOOLS/PANOCLIP.DEF", std::vector<uint8_t>(reinterpret_cast<uint8_t*>(&kept),
                                                                reinterpret_cast<uint8_t*>(&kept) + sizeof kept));
    set_environment(program_in("C:\\TOOLS\\PANOCLIP.COM"));
    set_command_tail(" /I");
    install_program();
    EXPECT_STREQ(settings.output_directory, "D:\\SNAPS");
    EXPECT_STREQ(hotkey_name, "RShift+F10");
    EXPECT_EQ(sim::devices().displayed, banner("RShift+F10"));
    EXPECT_EQ(settings.active_hotkey.shift_mask, 1);
}

TEST_F(Installer, ASecondLoadReportsTheResidentCopysHotkeyAndInstallsNothing) {
    fixture::place_program_image(resident_copy_segment);
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(0x100 + i), resident_copy_segment}, 0xFF);
    pc::write_far_word({uint16_t(settings_block_offset + offsetof(SettingsBlock, shown_hotkey)), resident_copy_segment}, 0x0844);
    const sim::ProgramEnded ended = install_program();
    EXPECT_FALSE(ended.resident);
    EXPECT_EQ(sim::devices().beeps, 1u);
    EXPECT_EQ(sim::devices().displayed, already_resident_box(" Alt+F10  "));
    EXPECT_EQ(pc::get_vector(0x09).segment, 0xF000);
    EXPECT_EQ(busy_flag, 1);
    // This copy's memory is freed: it must not look like a resident copy to a later load.
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) EXPECT_NE(pc::read_far_byte({uint16_t(0x100 + i), sim::program_segment}), 0xFF);
}

TEST_F(Installer, AnImageThatNeverRanItsInstallerIsNoResidentCopy) {
    fixture::place_program_image(resident_copy_segment);  // still begins with the entry jump
    EXPECT_TRUE(install_program().resident);
}

}  // namespace
