// Frames, window texts and numbers, written cell by cell into the text page.
#include "console/text_screen.h"

#include "console/platform.h"

uint8_t number_attribute = 0;
constinit DrawnText drawn_text = {nullptr, 0};

namespace {

// Corner, line, corner; side, fill, side; corner, line, corner.
constexpr uint8_t frame_characters[2][9] = {
    {0xDA, 0xC4, 0xBF, 0xB3, 0x20, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0x20, 0xBA, 0xC8, 0xCD, 0xBC},
};

// Bytes up to this value are taken as codes, so draw_text cannot show the characters 01h to 04h.
constexpr uint8_t highest_attribute_code = 4;

uint16_t cell(uint8_t character, uint8_t attribute) { return uint16_t(attribute << 8 | character); }

void draw_frame_row(uint16_t offset, uint8_t width, const uint8_t* three, uint8_t attribute) {
    pc::write_cell(offset, cell(three[0], attribute));
    for (uint8_t i = 0; i < width; ++i) {
        offset += cell_step;
        pc::write_cell(offset, cell(three[1], attribute));
    }
    pc::write_cell(uint16_t(offset + cell_step), cell(three[2], attribute));
}

}  // namespace

// The returned offset leaves one blank column between the left side and a text drawn there.
uint16_t draw_frame(uint16_t corner, uint8_t width, uint8_t height, uint8_t attribute, FrameStyle style) {
    const uint8_t* characters = frame_characters[uint8_t(style)];
    uint16_t row = corner;
    draw_frame_row(row, width, characters, attribute);
    for (uint8_t i = 0; i < height; ++i) {
        row += row_step;
        draw_frame_row(row, width, characters + 3, attribute);
    }
    draw_frame_row(uint16_t(row + row_step), width, characters + 6, attribute);
    return uint16_t(corner + row_step + 2 * cell_step);
}

uint16_t draw_text(uint16_t offset, uint8_t attribute, const char* text, uint8_t limit) {
    while (limit) {
        const uint8_t byte = uint8_t(*text++);
        // This test must precede the code test: 00h would also pass as a code, and scheme(0) would
        // read before the first entry.
        if (byte == text_end || byte == uint8_t(text_end_cr)) break;
        if (byte <= highest_attribute_code) {
            attribute = scheme(byte);
            // Codes take no cell and leave the limit alone.
            continue;
        }
        pc::write_cell(offset, cell(byte, attribute));
        offset += cell_step;
        --limit;
    }
    drawn_text = {text, attribute};
    return offset;
}

// A lone 0Dh is an empty text and leaves a row undrawn, while 00h where a text would start ends
// the list. Each text must meet its terminator before the cell limit runs out, or its rest is
// taken as the next text.
uint16_t draw_text_list(uint16_t offset, uint8_t attribute, const char* list) {
    while (*list != text_end) {
        draw_text(offset, attribute, list);
        list = drawn_text.next;
        offset += row_step;
    }
    drawn_text.next = list + 1;
    return offset;
}

uint16_t draw_dialog(uint16_t corner, uint8_t width, uint8_t height, const char* title, const char* texts) {
    const uint8_t attribute = scheme(3);
    const uint16_t text = draw_frame(corner, width, height, attribute, FrameStyle::single);
    draw_text(uint16_t(text - row_step), attribute, title);
    draw_text_list(text, attribute, texts);
    return text;
}

// Digits run leftwards from the units: 305 writes 5, 0, then 3. Testing after the write lets 0
// show as one digit. Cells further left keep their content, so a shorter number does not erase a
// longer one.
void draw_number(uint16_t units, uint16_t value) {
    do {
        pc::write_cell(units, cell(uint8_t('0' + value % 10), number_attribute));
        units -= cell_step;
        value = uint16_t(value / 10);
    } while (value);
}
