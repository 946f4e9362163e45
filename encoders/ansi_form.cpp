// ANSI encoder: a tracked model of the console's attributes decides the codes of each change.
#include "encoders/ansi_form.h"

#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/work_areas.h"
#include "encoders/ansi_codes.h"
#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "files/failure_window.h"
#include "files/output_file.h"

namespace {

// Cursor down and up 3, save the cursor, no wrap at the line end.
constexpr char opening[] = "\x1b[3B\x1b[3A\x1b[s\x1b[=7l\r\n";
constexpr char row_end[] = "\x1b[u\r\n";

// The console shows white after a code 0, and whatever it showed before the block:
// the foreground is not known until a code for it has been written.
constexpr uint8_t foreground_unknown = 0xFF;

// What the console has been told so far; background kept in place (00h to 70h).
struct TerminalModel {
    uint8_t blink;
    uint8_t bold;
    uint8_t foreground;
    uint8_t background;
    uint8_t last_attribute;
};

struct AnsiWriter {
    uint8_t* const start;
    uint8_t* out;

    void put(uint8_t byte) { *out++ = byte; }
    // Appends a byte that the limit is tested after; false once it is reached.
    bool put_tested(uint8_t byte) {
        put(byte);
        return uint16_t(out - start) < ansi_limit;
    }
    bool put_text_tested(const char* text) {
        while (*text) {
            if (!put_tested(uint8_t(*text++))) return false;
        }
        return true;
    }
    void put_two_digits(uint8_t value) {
        put(uint8_t('0' + value / 10));
        put(uint8_t('0' + value % 10));
    }
    void put_code(uint8_t code) {
        put_two_digits(code);
        put(';');
    }
    bool put_position(uint8_t row, uint8_t column) {
        const uint8_t bytes[8] = {escape,
                                  '[',
                                  uint8_t('0' + row / 10),
                                  uint8_t('0' + row % 10),
                                  ';',
                                  uint8_t('0' + column / 10),
                                  uint8_t('0' + column % 10),
                                  'H'};
        for (uint8_t byte : bytes) {
            if (!put_tested(byte)) return false;
        }
        return true;
    }
    void put_attribute_sequence(TerminalModel& model, uint8_t attribute);
};

void AnsiWriter::put_attribute_sequence(TerminalModel& model, uint8_t attribute) {
    put(escape);
    put('[');
    // Bold can only be switched off by a reset, which also ends blinking: the
    // blink test then runs once more, and the bold test that follows matches.
    for (;;) {
        if ((attribute & blink_bit) != model.blink) {
            model.blink = attribute & blink_bit;
            if (model.blink) {
                put_code(code_blink);
            } else {
                put_code(code_reset);
                model.background = model.bold = 0;
                model.foreground = foreground_unknown;
            }
        }
        if ((attribute & bold_bit) == model.bold) break;
        model.bold = attribute & bold_bit;
        if (model.bold) {
            put_code(code_bold);
            break;
        }
        put_code(code_reset);
        model.blink = model.background = 0;
        model.foreground = foreground_unknown;
    }
    if ((attribute & foreground_bits) != model.foreground) {
        model.foreground = attribute & foreground_bits;
        put_code(uint8_t(code_foreground + ansi_colour[model.foreground]));
    }
    if ((attribute & background_bits) != model.background) {
        model.background = attribute & background_bits;
        put_code(uint8_t(code_background + ansi_colour[model.background >> background_shift]));
    }
    out[-1] = 'm';
}

bool build_ansi_form(AnsiWriter& writer) {
    TerminalModel model = {0, 0, foreground_unknown, 0, 0};
    if (!writer.put_text_tested(opening)) return false;
    uint16_t row_start = geometry.start_offset;
    for (uint16_t row = 0; row < geometry.height; ++row) {
        if (!writer.put_position(uint8_t(snap_block.top + 1 + row), uint8_t(snap_block.left + 1))) {
            return false;
        }
        for (uint16_t cell = 0; cell < geometry.width; ++cell) {
            const uint16_t screen_cell = pc::read_cell(uint16_t(row_start + cell * 2));
            const uint8_t attribute = uint8_t(screen_cell >> 8);
            // The first cell always gets a sequence, since the foreground is unknown.
            if (attribute != model.last_attribute || model.foreground == foreground_unknown) {
                model.last_attribute = attribute;
                writer.put_attribute_sequence(model, attribute);
            }
            if (!writer.put_tested(uint8_t(screen_cell))) return false;
        }
        if (!writer.put_text_tested(row_end)) return false;
        row_start += row_step;
    }
    return true;
}

}  // namespace

bool encode_ansi() {
    compute_geometry();
    AnsiWriter writer = {work_buffer(), work_buffer()};
    const bool fits = build_ansi_form(writer);
    output_sizes.ansi = fits ? uint16_t(writer.out - writer.start) : ansi_too_complex;
    return !fits;
}

namespace {

// The save decides from its own encoding: the screen may have changed since the
// size preview ran (a resident clock writing to it while the menu waits).
bool build_ansi_form_for_save() {
    if (!encode_ansi()) return true;
    // The encoding took the work buffer: the screen under the window is saved afresh.
    save_menu_area();
    show_failure_window(" Block too complex for an ANSI file ");
    return false;
}

}  // namespace

MenuEnding write_ansi_file() {
    append_allowed = 1;
    output_extension = extension_ans;
    if (!open_output_file(build_ansi_form_for_save)) return MenuEnding::draw_menu;
    write_output(work_buffer(), output_sizes.ansi);
    return show_saved_as();
}
