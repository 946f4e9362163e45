// Text files as whole pages: the ANSI and ASCII readers past a screen's rows and width,
// SAUCE records, and what the pages look like as pictures, text and web pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/core/ansi_reader.h"
#include "tools/core/ascii_reader.h"
#include "tools/core/built_in_fonts.h"
#include "tools/core/html_page.h"
#include "tools/core/input_kinds.h"
#include "tools/core/sauce_record.h"
#include "tools/core/screen_raster.h"
#include "tools/core/screen_text.h"

namespace {

// Checks the text readers and what is made from their pages by building the expected page and
// comparing it cell by cell. `page_with` lays runs of text, each a `Cells`, on a blank page, and
// `differences` gives an empty string when two pages agree, so a failure names the cells that are
// off. The first tests feed strings straight to the ANSI and ASCII readers; later ones go through
// a SAUCE record and the decoding of a whole file, then on to pictures, text and web pages. The
// last two cover the code page glyphs and the built-in fonts.
struct Cells {
    // Both count from 0, while the escape sequences in the tests count from 1: ESC[25;79H is row
    // 24, column 78 here.
    unsigned row, column;
    std::string text;
    uint8_t attribute;
};

// A page of blanks in 07h with `cells` put on it.
CellPage page_with(unsigned columns, unsigned rows, const std::vector<Cells>& cells) {
    CellPage page = blank_page(columns, rows);
    for (const Cells& c : cells) {
        for (size_t i = 0; i < c.text.size(); ++i) {
            // A cell is its character byte followed by its attribute byte. Runs are written in
            // list order, so where two overlap the later one stays.
            page.cells[page.offset(c.row, c.column + unsigned(i))] = uint8_t(c.text[i]);
            page.cells[page.offset(c.row, c.column + unsigned(i)) + 1] = c.attribute;
        }
    }
    return page;
}

// The cells (row, column) where two pages differ, the first few.
std::string differences(const CellPage& got, const CellPage& wanted) {
    // The sizes must agree before the loop below, which takes its bound from `got` alone and
    // indexes `wanted` with it.
    if (got.columns != wanted.columns || got.rows != wanted.rows) {
        return std::to_string(got.columns) + " x " + std::to_string(got.rows) + ", not " +
               std::to_string(wanted.columns) + " x " + std::to_string(wanted.rows);
    }
    std::string out;
    for (size_t at = 0, shown = 0; at < got.cells.size() && shown < 5; at += cell_step) {
        if (got.cells[at] != wanted.cells[at] || got.cells[at + 1] != wanted.cells[at + 1]) {
            // The byte offset becomes a cell number, then a row and a column: cell 85 of an
            // 80-column page is shown as 1,5.
            out += " " + std::to_string(at / cell_step / got.columns) + "," + std::to_string(at / cell_step % got.columns);
            ++shown;
        }
    }
    return out;
}

TextPage ansi(const std::string& text, unsigned columns = screen_columns) {
    return interpret_ansi(reinterpret_cast<const uint8_t*>(text.data()), text.size(), columns);
}

TextPage ascii(const std::string& text, unsigned columns = screen_columns) {
    return interpret_ascii(reinterpret_cast<const uint8_t*>(text.data()), text.size(), columns);
}

// Every line, the last included, gets the line end, so the cursor is left on the row after the
// text. Numbers below 10 are padded, as in line07.
std::string numbered_lines(unsigned count, const std::string& end = "\r\n") {
    std::string text;
    for (unsigned i = 0; i < count; ++i) text += "line" + std::string(i < 10 ? "0" : "") + std::to_string(i) + end;
    return text;
}

// The cells that `numbered_lines` should leave. The numbers start at `from` and the rows at
// `at_row`, each on its own: (5, 2, 0) puts line05 on row 0 and line06 on row 1.
std::vector<Cells> numbered_cells(unsigned from, unsigned count, unsigned at_row, uint8_t attribute = 0x07) {
    std::vector<Cells> cells;
    for (unsigned i = from; i < from + count; ++i) {
        cells.push_back({at_row + i - from, 0, "line" + std::string(i < 10 ? "0" : "") + std::to_string(i), attribute});
    }
    return cells;
}

// Appends the other lists to `first`, its own copy, in argument order. Order matters to
// `page_with`: an X joined after the numbered lines replaces the l of line06.
template <typename... Lists>
std::vector<Cells> joined(std::vector<Cells> first, const Lists&... more) {
    (first.insert(first.end(), more.begin(), more.end()), ...);
    return first;
}

// `text` is the input read at a width of `columns`; `page` is the whole page expected from it.
struct PageCase {
    const char* name;
    std::string text;
    unsigned columns;
    CellPage page;
};

// Cursor sequences work on the screen, the page's last 25 rows, not on the page. After 30 lines
// and their line ends the cursor is on row 30, so the screen is rows 6 to 30: ESC[1;1H reaches row
// 6, and ESC[99;99H stops at row 30, column 79. A saved place is likewise a screen place: saved on
// the bottom row before a scroll, it comes back one page row lower, and the c replaces the b.
TEST(TextPages, AnsiTextGoesOnDownThePageAsTheScreenScrolls) {
    // ESC[44m makes 07h into 17h for the characters written. The cells right of each line are
    // still expected in 07h, also in the rows that scrolling brought in.
    const std::string thirty = "\x1b[44m" + numbered_lines(30);
    const PageCase cases[] = {
        {"each row kept, those brought in blank", thirty, 80, page_with(80, 30, numbered_cells(0, 30, 0, 0x17))},
        {"a line end after the last row adds none", numbered_lines(25), 80, page_with(80, 25, numbered_cells(0, 25, 0))},
        {"wrap at the screen's bottom-right corner", "top\x1b[25;79HYZ!", 80,
         page_with(80, 26, {{0, 0, "top", 0x07}, {24, 78, "YZ", 0x07}, {25, 0, "!", 0x07}})},
        {"CUD stops at the screen's last row", "top\x1b[25;1Ha\x1b[5Bb", 80,
         page_with(80, 25, {{0, 0, "top", 0x07}, {24, 0, "ab", 0x07}})},
        {"the saved place is on the screen", "\x1b[25;1H\x1b[sa\r\nb\x1b[uc", 80,
         page_with(80, 26, {{24, 0, "a", 0x07}, {25, 0, "c", 0x07}})},
        {"CUP places on the screen, the page's last 25 rows", numbered_lines(30) + "\x1b[1;1HX\x1b[99;99HY", 80,
         page_with(80, 31, joined(numbered_cells(0, 30, 0), std::vector<Cells>{{6, 0, "X", 0x07}, {30, 79, "Y", 0x07}}))},
        {"J blanks the screen alone", numbered_lines(29) + "\x1b[44m\x1b[2JZ", 80,
         [] {
             // After 29 lines the cursor is on row 29 and the screen is rows 5 to 29. Only line00
             // to line04 survive the erase, the blanks take the current colour 17h, and the Z
             // lands at the screen's top left, row 5.
             CellPage page = page_with(80, 30, numbered_cells(0, 5, 0));
             for (size_t at = page.offset(5, 0); at < page.cells.size(); at += cell_step) page.cells[at + 1] = 0x17;
             page.cells[page.offset(5, 0)] = 'Z';
             return page;
         }()},
        {"K blanks a row of a wide page to its end", "abc\r\n\x1b[41m\x1b[K", 100,
         [] {
             CellPage page = page_with(100, 25, {{0, 0, "abc", 0x07}});
             // SGR 41 is red, which is background 4 in an attribute byte, hence 47h. All 100
             // columns change, not the first 80.
             for (unsigned column = 0; column < 100; ++column) page.cells[page.offset(1, column) + 1] = 0x47;
             return page;
         }()},
        {"a wide page wraps at its width, CUP and CUF stop there", std::string(131, '-') + "ab\x1b[1;200Hc\x1b[99Cd", 132,
         page_with(132, 25, {{0, 0, std::string(131, '-') + "a", 0x07}, {1, 0, "b", 0x07}, {0, 131, "c", 0x07},
                            {1, 99, "d", 0x07}})},
        {"a narrow page", "abcdef", 4, page_with(4, 25, {{0, 0, "abcd", 0x07}, {1, 0, "ef", 0x07}})},
    };
    for (const PageCase& c : cases) {
        const TextPage page = ansi(c.text, c.columns);
        EXPECT_EQ(differences(page.page, c.page), "") << c.name;
        EXPECT_FALSE(page.rows_cut) << c.name;
    }
}

// Unlike the ANSI reader, this one cuts a line that is too long instead of wrapping it: of 140 w's
// 132 stay, and the x is on row 1. A page has at least 25 rows, and empty lines at the end do not
// lengthen it.
TEST(TextPages, AsciiLinesAreEachARow) {
    const PageCase cases[] = {
        {"past row 24", numbered_lines(30), 80, page_with(80, 30, numbered_cells(0, 30, 0))},
        {"empty lines at the end add no rows", numbered_lines(26) + "\r\n\n\r\n", 80,
         page_with(80, 26, numbered_cells(0, 26, 0))},
        {"a short file is a screen", "ab\ncd", 80, page_with(80, 25, {{0, 0, "ab", 0x07}, {1, 0, "cd", 0x07}})},
        {"a wide page cuts its lines at its width", std::string(140, 'w') + "\r\nx", 132,
         page_with(132, 25, {{0, 0, std::string(132, 'w'), 0x07}, {1, 0, "x", 0x07}})},
    };
    for (const PageCase& c : cases) {
        const TextPage page = ascii(c.text, c.columns);
        EXPECT_EQ(differences(page.page, c.page), "") << c.name;
        EXPECT_FALSE(page.rows_cut) << c.name;
    }
}

// `rows_cut` tells of text lost past the last row. Line ends after a full page lose nothing, so
// they must not set it.
TEST(TextPages, ThePageEndsAtItsLastRow) {
    struct Case {
        const char* name;
        TextPage page;
        bool cut;
    };
    const Case cases[] = {
        {"ANS of the most rows, and a line end", ansi(numbered_lines(most_page_rows)), false},
        {"ANS of more", ansi(numbered_lines(most_page_rows + 1)), true},
        {"ASC of the most rows, and empty lines", ascii(numbered_lines(most_page_rows) + "\r\n\r\n"), false},
        {"ASC of more", ascii(numbered_lines(most_page_rows + 1)), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.page.page.rows, most_page_rows) << c.name;
        EXPECT_EQ(c.page.rows_cut, c.cut) << c.name;
        const size_t last = c.page.page.offset(most_page_rows - 1, 0);
        // Each numbered line starts with l in 07h, so these two bytes show that the last row holds
        // text and is not blank.
        EXPECT_EQ(std::string(c.page.page.cells.begin() + long(last), c.page.page.cells.begin() + long(last) + 2), "l\x07")
            << c.name;
    }
}

// A SAUCE record of a character file of `file_type` (ANSI 1), `width` columns and `flags`.
std::string sauce(uint8_t data_type, uint8_t file_type, unsigned width, uint8_t flags, uint8_t comment_lines = 0) {
    // The record is 128 bytes: 94 up to the data type, the width at 96, the comment count at 104,
    // the flags at 105 and 22 bytes of filler.
    std::string record = "SAUCE00" + std::string(87, 'T');
    record += char(data_type);
    record += char(file_type);
    // The width is stored low byte first: 300 is 2Ch 01h.
    record += char(width & 0xFF);
    record += char(width >> 8);
    record += std::string(6, '\0');
    record += char(comment_lines);
    record += char(flags);
    record += std::string(22, 'F');
    return record;
}

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The text length is 3 throughout: neither the 1Ah, the comments nor the record count as text,
// even where the record's width and colours are ignored. Width 0 means none was given. Only bit 0
// of the flags chooses iCE colours, so 12h leaves blinking on and 03h turns it off.
TEST(TextPages, SauceRecordsSayTheWidthAndTheColours) {
    struct Case {
        const char* name;
        std::string file;
        SauceRecord record;
    };
    // Two comment lines of 64 bytes after their mark, matching the count of 2 passed to `sauce`
    // below.
    const std::string comments = "COMNT" + std::string(128, 'C');
    const Case cases[] = {
        {"none", "art", {3, 0, false}},
        {"ANSI, iCE, after 1Ah", "art\x1a" + sauce(1, 1, 132, 0x01), {3, 132, true}},
        {"ASCII, blinking, no 1Ah", "art" + sauce(1, 0, 80, 0x12), {3, 80, false}},
        {"with comments", "art\x1a" + comments + sauce(1, 1, 160, 0x03, 2), {3, 160, true}},
        {"a binary file's record says nothing of text", "art" + sauce(5, 80, 0, 0x01), {3, 0, false}},
        {"RIP graphics says nothing either", "art" + sauce(1, 3, 640, 0x01), {3, 0, false}},
    };
    for (const Case& c : cases) {
        const SauceRecord record = read_sauce_record(bytes_of(c.file));
        EXPECT_EQ(record.text_length, c.record.text_length) << c.name;
        EXPECT_EQ(record.width, c.record.width) << c.name;
        EXPECT_EQ(record.ice_colours, c.record.ice_colours) << c.name;
    }
}

ShownImage shown(const std::string& file, const char* name) {
    // The source gets a pointer into `file`, which outlives the decoding. The name comes back at
    // the head of the notes.
    MemorySource source(reinterpret_cast<const uint8_t*>(file.data()), file.size(), name);
    return decode_input_file(source, InputChoice(), 1);
}

TEST(TextPages, AFileIsShownAsItsRecordSaysAndNeverTheRecord) {
    const ShownImage wide = shown("\x1b[1;200Hz\x1a" + sauce(1, 1, 300, 0x01), "wide.ans");
    EXPECT_EQ(wide.page.columns, widest_page);
    EXPECT_EQ(corners_text(wide.block), "0,0,24,254");
    EXPECT_TRUE(wide.ice_colours);
    // Column 200 of the sequence is column 199 here, which is reached only if the record's width
    // was used in reading the text.
    EXPECT_EQ(wide.page.cells[wide.page.offset(0, 199)], 'z');
    // ASSERT ends the test here if there is no note, so that `notes[0]` is not read from an empty
    // list.
    ASSERT_EQ(wide.notes.size(), 1u);
    EXPECT_EQ(wide.notes[0], "wide.ans: its SAUCE record gives 300 columns; the first 255 are shown");

    // A record with width 0 leaves the page at 80 columns and adds no note.
    const ShownImage tall = shown(numbered_lines(50) + "\x1a" + sauce(1, 0, 0, 0), "TALL.ASC");
    EXPECT_EQ(corners_text(tall.block), "0,0,49,79");
    EXPECT_FALSE(tall.ice_colours);
    EXPECT_TRUE(tall.notes.empty());
    EXPECT_EQ(differences(tall.page, page_with(80, 50, numbered_cells(0, 50, 0))), "") << "no 1Ah nor SAUCE shown";

    const ShownImage cut = shown(numbered_lines(most_page_rows + 5), "long.asc");
    ASSERT_EQ(cut.notes.size(), 1u);
    EXPECT_EQ(cut.notes[0], "long.asc runs on past 4000 rows; the first 4000 are shown");
}

TEST(TextPages, TheFirstScreenOfAPage) {
    // Ten digits from column 75 on: only 01234 fit in columns 75 to 79, and row 25 is past the
    // screen.
    const CellPage wide = page_with(100, 30, {{0, 75, "0123456789", 0x1E}, {24, 0, "last", 0x07}, {25, 0, "gone", 0x07}});
    const Screen screen = first_screen(wide);
    EXPECT_EQ(differences(page_of_screen(screen), page_with(80, 25, {{0, 75, "01234", 0x1E}, {24, 0, "last", 0x07}})), "");
    // A page narrower than the screen is filled up with blanks in 07h.
    const CellPage narrow = page_with(4, 25, {{0, 0, "abcd", 0x1E}});
    EXPECT_EQ(differences(page_of_screen(first_screen(narrow)), page_with(80, 25, {{0, 0, "abcd", 0x1E}})), "");
}

TEST(TextPages, PicturesTextAndWebPagesOfAWholePage) {
    // 9Ch is foreground 12 with bit 7 set over background 1. Read as blink, it is background 1 and
    // blinking; read as a bright background, it is background 9 and steady. The checks below tell
    // the two readings apart.
    const CellPage page = page_with(132, 50, {{49, 131, "\xdb", 0x9C}});
    const Raster raster = draw_page(page, default_font, {9, AttributeBit7::blink}, whole_page(page));
    EXPECT_EQ(raster.width, 132u * 9);
    EXPECT_EQ(raster.height, 50u * 16);
    // The full block's last pixel row in its foreground, the row below its glyph in it too.
    EXPECT_EQ(raster.pixels.back(), 0x0C);

    const CodePageText glyphs;
    const std::string blinking = page_as_text(page, {TextColours::sgr, AttributeBit7::blink, glyphs});
    const std::string bright = page_as_text(page, {TextColours::sgr, AttributeBit7::bright_background, glyphs});
    EXPECT_NE(blinking.find(";5m\u2588"), std::string::npos);
    EXPECT_EQ(bright.find(";5m"), std::string::npos);
    EXPECT_NE(bright.find("48;2;85;85;255m\u2588"), std::string::npos) << "background 9, light blue";
    EXPECT_EQ(std::count(bright.begin(), bright.end(), '\n'), 50);

    const ShownImage image{page, {0, 0, 49, 131}, 1, true, {}};
    // With no choice made the page shows background 9, #55f; a chosen blink overrides that and
    // gives background 1, #00a. The foreground is #f55 both times.
    for (const bool chosen_blink : {false, true}) {
        HtmlPage html("t", chosen_blink ? std::optional(AttributeBit7::blink) : std::nullopt, glyphs);
        // The image is noted before `start()`, whose style rules name the attribute class of its
        // cell.
        html.note_image(image);
        const std::string start = html.start();
        EXPECT_EQ(start.find(".a9c{color:#f55;background:#55f}") != std::string::npos, !chosen_blink);
        EXPECT_EQ(start.find(".a9c{color:#f55;background:#00a}") != std::string::npos, chosen_blink);
        const std::string figure = html.figure(1, image);
        EXPECT_EQ(std::count(figure.begin(), figure.end(), '\n'), 51) << "50 rows and the figure's end";
    }
}

TEST(CodePages, TheControlCodesKeepTheirGlyphsAndACodeWithoutACharacterIsReplaced) {
    CodePageCharacters characters{};
    // The upper half maps to 0400h plus the code, so 80h should give U+0480. The lower half maps
    // to itself, yet 01h and 7Fh must still come out as their DOS glyphs, not as control
    // characters.
    for (unsigned code = 0; code < characters.size(); ++code) characters[code] = code < 0x80 ? code : 0x0400 + code;
    characters[0x9B] = 0;     // none
    characters[0x9C] = 0x85;  // a C1 control: none
    const CodePageText text(characters);
    EXPECT_EQ(text.glyph(0x01), "\u263A");
    EXPECT_EQ(text.glyph(0x00), " ");
    EXPECT_EQ(text.glyph(0x7F), "\u2302");
    EXPECT_EQ(text.glyph('A'), "A");
    EXPECT_EQ(text.glyph(0x80), "\u0480");
    EXPECT_EQ(text.glyph(0x9B), "\uFFFD");
    EXPECT_EQ(text.glyph(0x9C), "\uFFFD");
    const CodePageText cp437;
    EXPECT_EQ(cp437.glyph(0xC9), "\u2554");
    // FFh is a no-break space, distinct from the plain space that code 00h gives.
    EXPECT_EQ(cp437.glyph(0xFF), "\u00A0");
}

TEST(CodePages, TheBuiltInFonts) {
    EXPECT_EQ(built_in_font(437), &default_font);
    EXPECT_EQ(built_in_font(866), &cp866_font);
    // A code page without a built-in font gives a null pointer, which a caller has to check for.
    EXPECT_EQ(built_in_font(852), nullptr);
    EXPECT_EQ(built_in_font_code_pages(), "437, 850, 857, 865 and 866");
    EXPECT_TRUE(is_dos_code_page(850));
    EXPECT_FALSE(is_dos_code_page(864));
    // 65001 is the code page number of UTF-8, not a DOS code page.
    EXPECT_FALSE(is_dos_code_page(65001));
}

}  // namespace
