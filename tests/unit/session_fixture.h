// Pop-up sessions over the simulated PC: a fresh machine with drive C: on a
// temporary directory, the compiled-in settings, and a stand-in for the session
// frame that runs the main menu until the session exit.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/activation.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/settings_block.h"
#include "console/simulated_disk.h"
#include "console/simulated_pc.h"
#include "encoders/block_geometry.h"
#include "files/program_file.h"
#include "files/settings.h"
#include "menus/main_menu.h"
#include "screen_fixture.h"
#include "window_text.h"

namespace fixture {

// The settings block as compiled in, before any test changed it.
inline const SettingsBlock compiled_in_settings = settings;

inline uint16_t key(uint8_t scan, uint8_t character = 0) { return uint16_t(scan << 8 | character); }
inline constexpr uint16_t key_escape = 0x011B;
inline constexpr uint16_t key_return = 0x1C0D;
inline constexpr uint16_t key_backspace = 0x0E08;

inline void leave_session_for_tests() {
    popup_request = 0;
    abandon_session_body();
}

class SessionTest : public testing::Test {
protected:
    std::filesystem::path drive_c;

    void SetUp() override {
        fill_screen('.', 0x07);  // a fresh machine too
        settings = compiled_in_settings;
        snap_block = whole_screen;
        display_location = {0, 0};
        popup_request = 0;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string test_name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : test_name) {
            if (c == '/') c = '_';
        }
        drive_c = std::filesystem::temp_directory_path() / ("panoclip-" + std::to_string(::getpid()) + "-" + test_name);
        std::filesystem::remove_all(drive_c);
        std::filesystem::create_directories(drive_c);
        sim::attach_drive('C', drive_c.string());
        copy_text(settings.output_directory, "C:\\");
        copy_text(settings_file_path, "C:\\PANOCLIP.DEF");
        copy_text(program_extension, "COM");
    }

    void TearDown() override {
        EXPECT_EQ(sim::open_handles(), 0u) << "a file was left open";
        std::filesystem::remove_all(drive_c);
    }

    static void copy_text(char* field, const char* text) {
        while ((*field++ = *text++)) {
        }
    }

    // Runs a session with the keys queued so far; it must end through the session exit.
    void run_session() {
        set_session_exit(leave_session_for_tests);
        run_session_body([] { open_main_menu(); });
    }

    std::filesystem::path host(const std::string& name) const { return drive_c / name; }

    std::vector<uint8_t> read_host_file(const std::string& name) const {
        std::ifstream in(host(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void write_host_file(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(host(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The whole text page, to compare the screen before and after a session.
    static std::vector<uint8_t> screen() { return std::vector<uint8_t>(sim::text_page(), sim::text_page() + text_page_bytes); }
};

}  // namespace fixture
