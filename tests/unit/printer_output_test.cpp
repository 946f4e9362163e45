// Printing from the main menu: each port with its service and unit, the failure bits,
// the print error window, and what reaches the port before a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session_fixture.h"
#include "window_fixture.h"

namespace {

using fixture::key;
using fixture::row_text;
using Bytes = std::vector<uint8_t>;

// Key 5 goes with the even port indexes (0 and 2), key 6 with the odd ones (1 and 3).
const uint16_t key_5 = key(0x06, '5'), key_6 = key(0x07, '6');
// The 2 by 2 block as it must reach the port: rows "ab" and "c " lose their trailing blanks and
// end in CR LF, which makes 7 bytes.
const Bytes block_form = fixture::bytes("ab\r\nc\r\n");

// fail_at counts from 0 and the failing byte is passed to the port too, so a failure at 3 gives
// bytes_sent 4. A status without failure bits leaves bytes_sent at the full 7, whatever fail_at
// is.
struct PortCase {
    const char* name;
    uint16_t port_index;
    uint8_t status;              // returned from fail_at on
    size_t fail_at;              // SIZE_MAX: never
    size_t bytes_sent;           // bytes passed to the port, the failing one included
    bool error_shown;
};

void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class Printing : public fixture::SessionTest {
protected:
    // The base SetUp comes first because it refills the page and sets snap_block to the whole
    // screen; both would undo the lines below.
    void SetUp() override {
        SessionTest::SetUp();
        fixture::put_text(3, 4, "ab", 0x1E);
        fixture::put_text(4, 4, "c ", 0x1E);
        snap_block = {3, 4, 4, 5};
    }
};

class PrintingToAPort : public Printing, public testing::WithParamInterface<PortCase> {};

TEST_P(PrintingToAPort, SendsTheAsciiFormUntilAFailure) {
    // Keys and checks are queued in the order the session meets them, so everything up to
    // run_session only prepares.
    const PortCase& c = GetParam();
    settings.printer_port_index = c.port_index;
    sim::devices().fail_at[c.port_index] = c.fail_at;
    sim::devices().failing_status[c.port_index] = c.status;
    bool menu_after = false;
    sim::press(c.port_index % 2 ? key_6 : key_5);
    sim::between_keys([&] {
        const bool error = row_text(6, 12, 27) == "PRINT ERROR - press any key";
        EXPECT_EQ(error, c.error_shown);
        if (error) {
            EXPECT_EQ(fixture::cell_picture(5, 10, 3, 32),
                      (std::vector<std::string>{"#" + std::string(30, '=') + "#", "H PRINT ERROR - press any key  H",
                                                "#" + std::string(30, '=') + "#"}));
            EXPECT_EQ(fixture::entry_picture(5, 10, 3, 32), std::vector<std::string>(3, std::string(32, '1')));
            EXPECT_EQ(sim::devices().beeps, 1u);
        }
    });
    // Queued only when the window is expected; otherwise the main menu would receive this key.
    if (c.error_shown) sim::press(key(0x2D, 'x'));  // any key leaves the window
    // The flag starts false, so the check after the session also fails if this step is never
    // reached.
    sim::between_keys([&] { menu_after = row_text(8, 12, 9) == "Directory"; });
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_TRUE(menu_after) << "the main menu is drawn again";
    // The other three ports must stay empty, which catches a right service with a wrong unit.
    for (uint16_t port = 0; port < 4; ++port) {
        const Bytes expected = port == c.port_index ? Bytes(block_form.begin(), block_form.begin() + c.bytes_sent) : Bytes{};
        EXPECT_EQ(sim::devices().printed[port], expected) << "port " << port;
    }
    EXPECT_EQ(sim::devices().beeps, c.error_shown ? 1u : 0u);
}

// On the LPT ports 0x01 and 0x08 count as failures, and 0xF6 has every bit but those two. On the
// COM ports only 0x80 counts, so 0x7F prints all 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Ports, PrintingToAPort,
    testing::Values(PortCase{"lpt1", 0, 0x01, SIZE_MAX, 7, false}, PortCase{"lpt2", 1, 0x01, SIZE_MAX, 7, false},
                    PortCase{"com1", 2, 0x80, SIZE_MAX, 7, false}, PortCase{"com2", 3, 0x80, SIZE_MAX, 7, false},
                    PortCase{"lpt1_time_out_at_the_first_byte", 0, 0x01, 0, 1, true},
                    PortCase{"lpt2_io_error_in_the_middle", 1, 0x08, 3, 4, true},
                    PortCase{"lpt1_other_bits_are_no_failure", 0, 0xF6, 2, 7, false},
                    PortCase{"com1_time_out_at_the_last_byte", 2, 0x80, 6, 7, true},
                    PortCase{"com2_time_out_at_the_first_byte", 3, 0xFF, 0, 1, true},
                    PortCase{"com2_other_bits_are_no_failure", 3, 0x7F, 0, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Printing, BlankRowsSendOnlyTheirLineEnds) {
    fixture::fill_screen(' ', 0x07);
    // Set after fill_screen, which makes the whole screen the block again. Three rows of 80 blanks
    // leave three CR LF pairs.
    snap_block = {10, 0, 12, 79};
    sim::press(key_5);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(sim::devices().printed[0], fixture::bytes("\r\n\r\n\r\n"));
}

TEST_F(Printing, TheScreenAfterThePrintoutIsTheScreenBefore) {
    const Bytes before = screen();
    sim::devices().fail_at[0] = 0;
    // Each x closes one error window. The port still fails at the second printout, as the status
    // holds from byte 0 on.
    for (uint16_t k : {key_5, key(0x2D, 'x'), key_5, key(0x2D, 'x'), fixture::key_escape}) sim::press(k);
    run_session();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(sim::devices().printed[0].size(), 2u) << "one failing byte per printout";
}

TEST_F(Printing, HotkeyInThePrintErrorWindowEndsTheSession) {
    const Bytes before = screen();
    sim::devices().fail_at[2] = 0;
    settings.printer_port_index = 2;
    // No Escape is queued, so the hotkey alone has to end the session from inside the error
    // window.
    sim::press(key_5);
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(popup_request, 0);
}

}  // namespace
