// The window that asks for the other diskette of a floppy drive with two letters:
// the drive's letter at the menu's corner, a beep, a key that is not Ctrl-Break's,
// and the cells under the row given back.
#include <gtest/gtest.h>

#include <vector>

#include "files/diskette_window.h"
#include "session_fixture.h"
#include "window_fixture.h"

namespace {

using fixture::key;
using fixture::row_text;

class DisketteWindow : public fixture::SessionTest {};

TEST_F(DisketteWindow, AsksForTheDriveAndGivesTheCellsBack) {
    const struct {
        uint8_t drive;
        const char* text;
    } cases[] = {
        {0, " Insert diskette for drive A: and press any key "},
        {1, " Insert diskette for drive B: and press any key "},
    };
    for (const auto& c : cases) {
        SetUp();
        fixture::put_text(7, 12, "under the window", 0x4E);
        settings.menu_position = screen_offset(7, 10);
        const std::vector<uint8_t> before = fixture::bytes(sim::text_page(), text_page_bytes);
        const auto shown = [&] {
            EXPECT_EQ(row_text(7, 10, 48), c.text);
            EXPECT_EQ(fixture::entry_picture(7, 10, 1, 48), std::vector<std::string>{std::string(48, '1')});
        };
        sim::between_keys(shown);
        sim::press(0x0000);  // Ctrl-Break's key: the window stays
        sim::between_keys(shown);
        sim::press(key(0x39, ' '));
        ask_for_diskette(c.drive);
        EXPECT_EQ(sim::devices().beeps, 1u) << int(c.drive);
        EXPECT_EQ(fixture::bytes(sim::text_page(), text_page_bytes), before) << int(c.drive);
        EXPECT_TRUE(sim::devices().keys.empty()) << int(c.drive);
    }
}

}  // namespace
