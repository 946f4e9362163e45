// The help viewer: the stored pages against their texts, the pages' limits and page
// A's text, the window and its decorations, every key of the viewer, colours, Esc and
// the hotkey, and the window when the program file gives no page.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "console/text_screen.h"
#include "console/work_areas.h"
#include "help_record_fixture.h"
#include "menus/help_pages.h"
#include "menus/help_pages_tag.h"
#include "menus/help_store.h"
#include "session_fixture.h"
#include "window_fixture.h"

namespace {

using fixture::key;
using fixture::row_text;

const uint16_t key_f1 = key(0x3B);
const uint16_t key_up = key(0x48), key_down = key(0x50), key_page_up = key(0x49), key_page_down = key(0x51);
const uint16_t key_home = key(0x47), key_end = key(0x4F);
// Alt+C and Ctrl+C share the C key's scan code and differ only in the character code, 00h or 03h.
// Alt+K has no character, so it must not count as the letter K.
const uint16_t key_alt_c = key(0x2E, 0x00), key_ctrl_c = key(0x2E, 0x03), key_alt_k = key(0x25, 0x00);

uint16_t letter(char c) { return key(0x10, uint8_t(c)); }  // only the character code counts

// The texts of a page's list.
std::vector<std::string> texts_of(const char* list) {
    std::vector<std::string> texts;
    // An empty text ends the list, which is why a page's empty line is stored as a single blank: a
    // text of no characters there would cut off the rest of the page.
    while (*list) {
        std::string text;
        while (*list && *list != '\r') text += *list++;
        texts.push_back(text);
        // Steps over the 00h or the carriage return that ended the text; either one starts a new
        // row. For example, AB, 0Dh, CD, 00h, 00h gives the two texts AB and CD.
        ++list;
    }
    return texts;
}

// A page's source list as its bytes: its texts, each ended by 00h, then the empty text.
std::string source_bytes(const char* list) {
    const char* end = list;
    while (*end) end += std::string(end).size() + 1;
    // The range takes in the empty text's own 00h. The list AB, 00h, C, 00h, 00h therefore gives 6
    // bytes, and an empty list gives one.
    return std::string(list, end + 1);
}

// Page `page`'s text list as the program file stores it, up to its empty text.
std::string stored_page(uint8_t page) {
    // The walk stops at the first empty text, so neither the 00h filling nor the check behind it
    // gets into the result.
    return source_bytes(reinterpret_cast<const char*>(help_page_store + page * help_record_bytes));
}

uint32_t stored_check(uint8_t page) {
    uint32_t check = 0;
    // The check is stored with its lowest byte first, so the loop goes from the last byte down.
    // Four bytes 78h 56h 34h 12h would give 12345678h. Testing i before lowering it lets the
    // unsigned counter reach index 0 and stop there.
    for (uint16_t i = help_check_bytes; i-- > 0;) check = check << 8 | help_page_store[page * help_record_bytes + help_page_bytes + i];
    return check;
}

// Each record holds its page's text, 00h up to the check, and a check of its own.
TEST(HelpPages, EveryRecordHoldsExactlyItsPageAndACheck) {
    for (uint8_t page = 0; page < help_page_count; ++page) {
        const std::string source = source_bytes(help_pages[page]);
        EXPECT_LE(source.size(), help_page_bytes) << "page " << char('A' + page);
        const uint8_t* record = help_page_store + page * help_record_bytes;
        std::string text(reinterpret_cast<const char*>(record), help_page_bytes);
        EXPECT_EQ(text, source + std::string(help_page_bytes - source.size(), '\0')) << "page " << char('A' + page);
        EXPECT_EQ(stored_check(page), help_page_check(help_pages_tag, page, text.data())) << "page " << char('A' + page);
    }
}

size_t cells_of(const std::string& text) {
    size_t cells = 0;
    // Codes 1 to 4 take up no cell; 01h and 02h, for instance, switch the scheme entry. Page A's
    // line for N has 16 bytes but 14 cells. The cast matters where char is signed: the underline's
    // CDh would be negative and go uncounted.
    for (char c : text) cells += uint8_t(c) > 4;
    return cells;
}

TEST(HelpPages, EveryPageFitsTheWindow) {
    for (uint8_t page = 0; page < help_page_count; ++page) {
        // The temporary string lives until texts_of has returned, and the texts are copies, so
        // nothing points into it afterwards.
        const std::vector<std::string> texts = texts_of(stored_page(page).c_str());
        EXPECT_LE(texts.size(), help_page_rows) << "page " << char('A' + page);
        for (const std::string& text : texts) EXPECT_LE(cells_of(text), help_page_cells) << text;
    }
}

TEST(HelpPages, PageAIsTheIndexOfTopics) {
    const char* topics[] = {"Installing/Dismissing/Uninstalling", "Selecting the snap area", "Re-display location",
                            "The file formats", "Compressed screen dump", "Self-display COM file", "ASCII file",
                            "ANSI file", "Sending to printer", "Selecting the directory", "Selecting filenames",
                            "PANOCLIP setup", "Credits"};
    std::vector<std::string> expected = {" ", "       \x02HELP topics:"};
    // The first topic gets B because page A is the index itself, and the thirteenth gets N. The
    // letter alone is in scheme entry 2; 01h goes back to entry 1 for the rest of the row.
    for (int i = 0; i < 13; ++i) expected.push_back(std::string("  \x02") + char('B' + i) + "\x01  - " + topics[i]);
    EXPECT_EQ(texts_of(stored_page(0).c_str()), expected);
}

TEST(HelpPages, TitlesUnderlinedAndEmptyLinesAboveThem) {
    const std::string with_empty_line = "ACDHK";
    // Starts at page B: page A has a heading without an underline and is compared in full by the
    // test before this one.
    for (uint8_t page = 1; page < help_page_count; ++page) {
        const char name = char('A' + page);
        std::vector<std::string> texts = texts_of(stored_page(page).c_str());
        // The title's index in the list: 1 on the pages that begin with an empty line, otherwise
        // 0.
        const size_t title = with_empty_line.find(name) == std::string::npos ? 0 : 1;
        if (title) {
            EXPECT_EQ(texts[0], " ") << name;
        }
        // Asks for the title, the underline and at least one text after them, and stops the test
        // here if they are missing, since the lines below index into the list.
        ASSERT_GT(texts.size(), title + 2) << name;
        EXPECT_EQ(texts[title][0], '\x02') << name << ": the title in scheme entry 2";
        // The underline is as long as the title's cells, not its bytes: the title CREDITS has 8
        // bytes with its leading 02h, and 7 CDh bytes below it.
        EXPECT_EQ(texts[title + 1], std::string(cells_of(texts[title]), '\xCD')) << name << ": its underline";
    }
}

std::string whole_page(char name) {
    std::string page;
    // The line end after each text keeps a search from matching words that are split between two
    // rows.
    for (const std::string& text : texts_of(stored_page(uint8_t(name - 'A')).c_str())) page += text + "\n";
    return page;
}

TEST(HelpPages, TheRedisplayUtilityIsNamedWhereItMatters) {
    for (char name : {'D', 'E', 'F'}) EXPECT_NE(whole_page(name).find("UNVEIL"), std::string::npos) << name;
    EXPECT_NE(whole_page('I').find("\x02TYPE filename"), std::string::npos);
}

// Runs whole sessions from a script: a test queues its keys, with looks at the screen between
// them, and nothing happens until run_session plays the queue. Variables that a look captures by
// reference must therefore live until run_session returns.
class HelpViewer : public fixture::SessionTest {
protected:
    std::vector<uint8_t> original;

    void SetUp() override {
        SessionTest::SetUp();
        sim::write_program_file("C:\\PANOCLIP.COM");
        // Every row has its own letter and its own attribute, such as c in 12h for row 2, so a row
        // that is put back in the wrong place or in the wrong colour shows up against the saved
        // screen.
        for (uint8_t row = 0; row < 25; ++row) fixture::put_text(row, 0, std::string(80, char('a' + row)), uint8_t(0x10 + row));
        original = screen();
    }

    // The letter is the 50th cell of the window's top row, which starts at column 13, hence column
    // 62.
    static char page_shown() { return char(fixture::character_at(2, 62)); }

    // Queues `keystroke`, then a look at the page letter shown after it.
    void press_and_expect(uint16_t keystroke, char page, std::vector<char>& shown) {
        sim::press(keystroke);
        // The look adds to shown only while the session runs, whereas expected grows as the keys
        // are queued. The two lists are therefore comparable only after run_session.
        sim::between_keys([&shown] { shown.push_back(page_shown()); });
        expected.push_back(page);
    }

    std::vector<char> expected;
};

TEST_F(HelpViewer, WindowAndDecorations) {
    sim::press(key_f1);
    sim::between_keys([] {
        std::vector<std::string> frame = fixture::cell_picture(2, 13, 19, 53);
        EXPECT_EQ(frame[0], "+ PANOCLIP help --------------------------- page A -+");
        EXPECT_EQ(frame[18], "+- press \x18 \x19 ---- A thru N ------ Esc to quit help -+");
        for (int row = 1; row < 18; ++row) {
            EXPECT_EQ(frame[row].front(), '|');
            EXPECT_EQ(frame[row].back(), '|');
        }
        const std::vector<std::string> entries = fixture::entry_picture(2, 13, 19, 53);
        // Each digit is the scheme entry of one cell: the page letter and the blank on either side
        // of it are in entry 2, the rest of the top row in entry 1.
        EXPECT_EQ(entries[0], "11111111111111111111111111111111111111111111111122211");
        EXPECT_EQ(entries[18], "11111111122221111121111112111111122221111111111111111");
        EXPECT_EQ(row_text(3, 14, 3), "   ") << "page A's empty line";
        EXPECT_EQ(row_text(4, 15, 19), "       HELP topics:");
        // The seven blanks are in entry 1 and the twelve cells of the heading in entry 2; the 02h
        // between them has no cell of its own.
        EXPECT_EQ(fixture::entry_picture(4, 15, 1, 19)[0], "1111111222222222222");
        EXPECT_EQ(row_text(5, 15, 41), "  B  - Installing/Dismissing/Uninstalling");
        EXPECT_EQ(row_text(17, 15, 14), "  N  - Credits");
        EXPECT_EQ(row_text(19, 14, 51), std::string(51, ' ')) << "the window's last interior row";
        // The help area around the window is untouched, the main menu gone.
        EXPECT_EQ(row_text(2, 66, 2), "cc");
        EXPECT_EQ(row_text(10, 10, 3), "kkk");
    });
    // The first Esc goes from the help back to the main menu, the second ends the session.
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
}

TEST_F(HelpViewer, EveryKeyOfTheViewer) {
    std::vector<char> shown;
    sim::press(key_f1);
    sim::between_keys([&shown] { shown.push_back(page_shown()); });
    expected.push_back('A');
    // Page A is the first page, so Up stays there and does not go round to N.
    press_and_expect(key_up, 'A', shown);
    press_and_expect(letter('k'), 'K', shown);
    press_and_expect(letter('K'), 'K', shown);
    press_and_expect(key_alt_k, 'K', shown);
    press_and_expect(key_down, 'L', shown);
    press_and_expect(key_page_down, 'M', shown);
    press_and_expect(key_page_down, 'N', shown);
    press_and_expect(key_down, 'N', shown);
    press_and_expect(key_end, 'N', shown);
    press_and_expect(key_up, 'M', shown);
    press_and_expect(key_page_up, 'L', shown);
    press_and_expect(key_home, 'A', shown);
    press_and_expect(key_page_down, 'B', shown);
    press_and_expect(letter('c'), 'C', shown);
    press_and_expect(letter('n'), 'N', shown);
    // O is the first letter after the last page, so it must leave page N as it is.
    press_and_expect(letter('o'), 'N', shown);
    press_and_expect(letter('Z'), 'N', shown);
    press_and_expect(key(0x02, '1'), 'N', shown);
    press_and_expect(letter('a'), 'A', shown);
    sim::press(fixture::key_escape);
    // Opening again starts at page A.
    sim::press(key_f1);
    // Leaves the viewer on page K, so that the A expected at the next opening cannot be a page
    // that was simply still set.
    sim::press(letter('K'));
    sim::press(fixture::key_escape);
    press_and_expect(key_f1, 'A', shown);
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(screen(), original);
    // The plain letter c above chose page C; only Alt+C and Ctrl+C may change the colour scheme.
    EXPECT_EQ(settings.scheme_index, 0);
}

TEST_F(HelpViewer, KeysOutsideTheTableRedrawNothing) {
    sim::press(key_f1);
    sim::press(letter('e'));
    // A mark inside the page's area, written behind the viewer's back: drawing the page again
    // would wipe it out.
    sim::between_keys([] { fixture::put_cell(10, 30, '#', 0x07); });
    for (uint16_t k : {key_alt_k, letter('o'), key(0x02, '1'), key(0x1C, 0x0D), key(0x44)}) sim::press(k);
    sim::between_keys([] {
        EXPECT_EQ(fixture::character_at(10, 30), '#') << "redrawn";
        EXPECT_EQ(page_shown(), 'E');
    });
    // The counter-check: a key that does change the page removes the mark, which shows that the
    // mark would have caught a redraw above.
    sim::press(key_down);
    sim::between_keys([] { EXPECT_NE(fixture::character_at(10, 30), '#') << "a page change redraws"; });
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
}

TEST_F(HelpViewer, AltAndCtrlCChangeTheColours) {
    sim::press(key_f1);
    sim::press(letter('i'));
    // Each key goes one scheme further, from 0 to 1 and then to 2, which is why the main menu is
    // expected in the colours of scheme 2.
    for (uint16_t k : {key_alt_c, key_ctrl_c}) {
        sim::press(k);
        sim::between_keys([] {
            EXPECT_EQ(page_shown(), 'I');
            // The looks compare with the settings as they are at that moment, so the same lines
            // serve for both schemes.
            EXPECT_EQ(fixture::attribute_at(2, 13), settings.colour_scheme[0]) << "the frame";
            EXPECT_EQ(fixture::attribute_at(2, 62), settings.colour_scheme[1]) << "the page letter";
        });
    }
    sim::press(fixture::key_escape);
    sim::between_keys([] { EXPECT_EQ(fixture::attribute_at(5, 10), scheme_table[2][0]) << "the main menu's new colours"; });
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(settings.scheme_index, 2);
    EXPECT_EQ(settings.colour_scheme[0], scheme_table[2][0]);
    EXPECT_EQ(screen(), original);
}

TEST_F(HelpViewer, HotkeyRestoresTheHelpAreaAndEndsTheSession) {
    sim::press(key_f1);
    sim::press(letter('n'));
    // No Esc is queued after the hotkey, so the session has to end by the hotkey itself, straight
    // from the help window.
    sim::press_hotkey();
    run_session();
    EXPECT_EQ(screen(), original);
    // The press is used up; a request still standing would be left over for a later key wait.
    EXPECT_EQ(popup_request, 0);
}

// Each page on the screen is its source list drawn by draw_text_list over a blank interior.
TEST_F(HelpViewer, EveryPageShownAsItsText) {
    sim::press(key_f1);
    for (uint8_t page = 0; page < help_page_count; ++page) {
        sim::press(letter(char('A' + page)));
        // The page number is captured by value, because the look runs long after the loop variable
        // is gone.
        sim::between_keys([this, page] {
            // Copied before the lines below draw over the interior. They draw the expected page in
            // place, so one comparison of the whole screen covers texts and colours, and a correct
            // page is left just as it was.
            const std::vector<uint8_t> shown = screen();
            const uint8_t plain = settings.colour_scheme[0];
            for (uint8_t row = 3; row < 20; ++row) fixture::put_text(row, 14, std::string(51, ' '), plain);
            // Drawn from the source list and not from the stored record, so the comparison spans
            // the whole way from the program file to the screen. Texts start at column 15, one
            // blank cell inside the frame.
            draw_text_list(screen_offset(3, 15), plain, help_pages[page]);
            EXPECT_EQ(screen(), shown) << "page " << char('A' + page);
        });
    }
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
}

TEST_F(HelpViewer, CreditsPage) {
    sim::press(key_f1);
    sim::press(key_end);
    sim::between_keys([] {
        // The title is on the window's first interior row, since page N has no empty line above
        // it. The eighth cell shows that nothing follows the title.
        EXPECT_EQ(row_text(3, 15, 8), "CREDITS ");
        EXPECT_EQ(fixture::entry_picture(3, 15, 1, 7)[0], "2222222");
        EXPECT_EQ(row_text(4, 15, 8), std::string(7, '\xCD') + " ");
    });
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
}

// The window of a page that the program file does not give: the frame and its
// texts as for a page, the message inside, blank around it.
void expect_pages_unreadable(char page) {
    std::vector<std::string> frame = fixture::cell_picture(2, 13, 19, 53);
    // The page letter still follows the keys although no page could be read.
    EXPECT_EQ(frame[0], std::string("+ PANOCLIP help --------------------------- page ") + page + " -+");
    EXPECT_EQ(frame[18], "+- press \x18 \x19 ---- A thru N ------ Esc to quit help -+");
    EXPECT_EQ(row_text(3, 14, 51), std::string(51, ' '));
    EXPECT_EQ(row_text(4, 14, 51), " The help pages could not be read from the" + std::string(9, ' '));
    EXPECT_EQ(row_text(5, 14, 51), " program file." + std::string(37, ' '));
    // All the rows below the message must be blank, so nothing of a page shown before may be left.
    // The cast makes a failure print the row as a number and not as a character.
    for (uint8_t row = 6; row < 20; ++row) EXPECT_EQ(row_text(row, 14, 51), std::string(51, ' ')) << int(row);
    EXPECT_EQ(fixture::entry_picture(4, 14, 2, 51), std::vector<std::string>(2, std::string(51, '1')));
}

TEST_F(HelpViewer, WithoutTheProgramFileTheWindowSaysSoAndEscGoesBack) {
    // Takes away the file that SetUp wrote, before the viewer is opened for the first time.
    std::filesystem::remove(host("PANOCLIP.COM"));
    sim::press(key_f1);
    sim::between_keys([] { expect_pages_unreadable('A'); });
    sim::press(letter('g'));
    sim::between_keys([] { expect_pages_unreadable('G'); });
    // Changing the colours draws the window again, and with no file to read the message has to
    // come back too.
    sim::press(key_alt_c);
    sim::between_keys([] {
        expect_pages_unreadable('G');
        EXPECT_EQ(fixture::attribute_at(4, 15), settings.colour_scheme[0]) << "in the new colours";
    });
    sim::press(fixture::key_escape);
    sim::between_keys([] { EXPECT_EQ(row_text(5, 10, 3), "\xC9\xCD\xCD") << "the main menu again"; });
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
    EXPECT_EQ(settings.scheme_index, 1);
}

// Every page shown is read afresh, so a program file put back gives pages again.
TEST_F(HelpViewer, EveryPageShownIsReadFromTheProgramFile) {
    // Kept so that a look can put the same file back in the middle of the session.
    const std::vector<uint8_t> program_file = read_host_file("PANOCLIP.COM");
    std::filesystem::remove(host("PANOCLIP.COM"));
    sim::press(key_f1);
    // Runs while page A's message is on the screen, so the file is back before End asks for page
    // N.
    sim::between_keys([this, &program_file] {
        expect_pages_unreadable('A');
        write_host_file("PANOCLIP.COM", program_file);
    });
    sim::press(key_end);
    sim::between_keys([this] {
        EXPECT_EQ(row_text(3, 15, 8), "CREDITS ");
        // Removed while page N is on the screen: the next page must give the message, which shows
        // that the viewer does not live on pages it has read earlier.
        std::filesystem::remove(host("PANOCLIP.COM"));
    });
    sim::press(key_up);
    sim::between_keys([] { expect_pages_unreadable('M'); });
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
}

// Page A's text in the program file replaced by one text of 640 bytes of 41h without
// its end, the record's check kept: the page is refused like one that cannot be read,
// and the next page is shown as ever.
TEST_F(HelpViewer, APageDamagedInTheFileIsRefused) {
    std::vector<uint8_t> program_file = read_host_file("PANOCLIP.COM");
    std::fill_n(program_file.begin() + sim::program_image_bytes, help_page_bytes, 0x41);
    write_host_file("PANOCLIP.COM", program_file);
    sim::press(key_f1);
    sim::between_keys([] { expect_pages_unreadable('A'); });
    sim::press(key_down);
    sim::between_keys([] { EXPECT_EQ(row_text(3, 15, 15), "LOADING/CALLING"); });
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
    EXPECT_EQ(screen(), original);
}

// Records that pass their check but hold more than the window shows: whatever a
// record holds, nothing is drawn outside the rows and columns of the page's text,
// help_page_rows rows from row 3, column 15 up to the window's right edge.
struct OversizedRecordCase {
    const char* what;
    std::string record;  // the text list, padded with 00h to help_page_bytes
};

void PrintTo(const OversizedRecordCase& c, std::ostream* os) { *os << c.what; }

std::string padded(std::string text) {
    text.resize(help_page_bytes, '\0');
    return text;
}

std::string texts(unsigned count, const std::string& text) {
    std::string list;
    for (unsigned i = 0; i < count; ++i) list += text + '\0';
    return list;
}

class OversizedRecord : public HelpViewer, public testing::WithParamInterface<OversizedRecordCase> {
protected:
    // The screen with page A shown from `record`, the work buffer after it filled
    // with 41h, so that nothing there ends a text either.
    std::vector<uint8_t> screen_for(const std::string& record) {
        std::vector<uint8_t> program_file = read_host_file("PANOCLIP.COM");
        fixture::store_help_record(program_file, 0, record);
        write_host_file("PANOCLIP.COM", program_file);
        std::fill_n(work_buffer(), work_buffer_size, 0x41);
        std::vector<uint8_t> shown;
        sim::press(key_f1);
        sim::between_keys([&shown] { shown = screen(); });
        sim::press(fixture::key_escape);
        sim::press(fixture::key_escape);
        run_session();
        EXPECT_EQ(screen(), original);
        return shown;
    }
};

TEST_P(OversizedRecord, IsDrawnInsideThePagesTextOnly) {
    constexpr unsigned first_row = 3, first_column = 15, last_column = 64;
    const std::vector<uint8_t> empty_page = screen_for(padded(""));
    const std::vector<uint8_t> shown = screen_for(GetParam().record);
    unsigned changed_inside = 0;
    for (unsigned row = 0; row < 25; ++row) {
        for (unsigned column = 0; column < 80; ++column) {
            const size_t at = (row * 80 + column) * 2;
            const bool inside = row >= first_row && row < first_row + help_page_rows && column >= first_column &&
                                column <= last_column;
            const bool changed = shown[at] != empty_page[at] || shown[at + 1] != empty_page[at + 1];
            if (inside) changed_inside += changed;
            else EXPECT_FALSE(changed) << "row " << row << " column " << column;
        }
    }
    EXPECT_GT(changed_inside, 0u) << "the record's text was drawn";
}

INSTANTIATE_TEST_SUITE_P(Records, OversizedRecord,
                         testing::Values(OversizedRecordCase{"one text of 640 bytes without its end",
                                                             std::string(help_page_bytes, 'A')},
                                         OversizedRecordCase{"300 texts", padded(texts(300, "l"))},
                                         OversizedRecordCase{"texts too wide", padded(texts(12, std::string(52, 'w')))}));

// The check of a record changes with every change of one or two bytes of it, text or
// stored check, near or far apart: it is linear, so a change goes unseen only where
// the check of the change alone is zero, which is tested for every byte value at every
// place and every pair of them. The model of the check is first held against the
// build's own for a few records.
TEST(HelpPages, TheCheckCatchesEveryChangeOfOneOrTwoBytes) {
    const auto step = [](uint32_t check, uint8_t byte) {
        check ^= byte;
        for (int bit = 0; bit < 8; ++bit) check = check >> 1 ^ (check & 1 ? help_check_polynomial : 0);
        return check;
    };
    for (uint8_t page : {0, 7, 13}) {
        const std::string text = padded(texts(page + 1u, "some text"));
        uint32_t model = help_pages_tag + page;
        for (char byte : text) model = step(model, uint8_t(byte));
        ASSERT_EQ(model, help_page_check(help_pages_tag, page, text.data()));
    }
    // The check of byte `value` at `place` among zeros, for every value and place; the
    // stored check's own bytes change the comparison by themselves.
    std::unordered_map<uint32_t, std::pair<unsigned, unsigned>> changes;
    const auto add = [&changes](uint32_t change, unsigned place, unsigned value) {
        ASSERT_NE(change, 0u) << "place " << place << " value " << value;
        const auto [known, added] = changes.emplace(change, std::pair{place, value});
        ASSERT_TRUE(added) << "place " << place << " value " << value << " cancels place " << known->second.first
                           << " value " << known->second.second;
    };
    for (unsigned value = 1; value < 256; ++value) {
        uint32_t change = step(0, uint8_t(value));
        for (unsigned place = help_page_bytes; place-- > 0;) {
            add(change, place, value);
            change = step(change, 0);
        }
        for (unsigned i = 0; i < help_check_bytes; ++i) add(value << 8 * i, help_page_bytes + i, value);
    }
}

// The change a fuzzer found to pass the check of an earlier build: page N, byte 0
// 02h to 03h and byte 1 43h to 22h.
TEST_F(HelpViewer, ATwoByteChangeInAPageIsRefused) {
    constexpr uint8_t page_n = 13;
    std::vector<uint8_t> program_file = read_host_file("PANOCLIP.COM");
    uint8_t* record = program_file.data() + sim::program_image_bytes + page_n * help_record_bytes;
    ASSERT_EQ(record[0], 0x02);
    ASSERT_EQ(record[1], 0x43);
    record[0] = 0x03;
    record[1] = 0x22;
    write_host_file("PANOCLIP.COM", program_file);
    sim::press(key_f1);
    sim::press(key_end);
    sim::between_keys([] { expect_pages_unreadable('N'); });
    sim::press(fixture::key_escape);
    sim::press(fixture::key_escape);
    run_session();
}

}  // namespace
