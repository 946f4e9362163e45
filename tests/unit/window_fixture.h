// The prompts of the files subsystem over the simulated PC: keys given as short
// scripts, and windows read back as pictures of their cells and scheme entries.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/saved_rectangle.h"
#include "console/simulated_disk.h"
#include "session_fixture.h"

namespace fixture {

inline constexpr uint16_t key_f2 = 0x3C00;
inline constexpr uint16_t key_left = 0x4B00;

// Queues the keys of `script`: "\r" Return, "\b" Backspace, "\x1b" Esc, every
// other character typed as itself.
inline void press_script(const std::string& script) {
    for (char c : script) {
        if (c == '\r') {
            sim::press(key_return);
        } else if (c == '\b') {
            sim::press(key_backspace);
        } else if (c == '\x1b') {
            sim::press(key_escape);
        } else {
            sim::type(std::string(1, c));
        }
    }
}

// A cell as one character of a picture: frame lines in ASCII (single + - |,
// double # = H), every other character as it is.
inline char picture_character(uint8_t c) {
    switch (c) {
        case 0xDA: case 0xBF: case 0xC0: case 0xD9: return '+';
        case 0xC4: return '-';
        case 0xB3: return '|';
        case 0xC9: case 0xBB: case 0xC8: case 0xBC: return '#';
        case 0xCD: return '=';
        case 0xBA: return 'H';
        default: return char(c);
    }
}

// The characters of `rows` rows of `cells` cells from (row, column).
inline std::vector<std::string> cell_picture(uint8_t row, uint8_t column, uint8_t rows, uint8_t cells) {
    std::vector<std::string> picture;
    for (uint8_t r = 0; r < rows; ++r) {
        std::string line;
        for (char c : row_text(uint8_t(row + r), column, cells)) line += picture_character(uint8_t(c));
        picture.push_back(line);
    }
    return picture;
}

// The same cells as their scheme entries (1 to 4), '.' for any other attribute.
inline std::vector<std::string> entry_picture(uint8_t row, uint8_t column, uint8_t rows, uint8_t cells) {
    std::vector<std::string> picture;
    for (uint8_t r = 0; r < rows; ++r) picture.push_back(row_schemes(uint8_t(row + r), column, cells, settings.colour_scheme));
    return picture;
}

// A session inside the main menu: the menu area saved over a screen of '.' in
// 07h, drive C: on a fresh host directory.
class PromptTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        set_session_exit(leave_session_for_tests);
        save_menu_area();
    }

    static void make_directory(const std::string& dos_path) {
        std::filesystem::create_directories(sim::host_path(dos_path));
    }
    static void make_file(const std::string& dos_path) { std::ofstream(sim::host_path(dos_path)) << "x"; }

    static const pc::Cursor& cursor() { return sim::devices().cursor[0]; }
    static bool cursor_hidden() { return sim::devices().cursor_start_line == 0x20; }
    static bool edit_cursor_shown() {
        return sim::devices().cursor_start_line == 2 && sim::devices().cursor_end_line == 8;
    }
    static unsigned beeps() { return sim::devices().beeps; }
    static size_t keys_left() { return sim::devices().keys.size(); }
};

}  // namespace fixture
