// ENCTEST.COM: runs every encoder and the size preview on one screen under DOS and writes
// what they give to files, so that tests can compare them with the native build's output.
//
//   ENCTEST [/S file] [/B top,left,bottom,right] [/A row,column]
//
// /S reads a 4,000-byte screen from a file instead of the live text page; the block
// defaults to the whole screen and the display location to its top-left corner.
// Writes ENC.CMP, ENC.COM, ENC.ASC, ENC.ANS (not for a too-complex block) and SIZES.TXT.
// Exit code 0, or 2 for a command line or file it cannot use.
#include <stdint.h>

#include "console/platform.h"
#include "console/text_writing.h"
#include "console/work_areas.h"
#include "encoders/ansi_form.h"
#include "encoders/ascii_form.h"
#include "encoders/block_geometry.h"
#include "encoders/compressed_file.h"
#include "encoders/output_sizes.h"
#include "encoders/self_display_file.h"
#include "encoders/size_preview.h"
#include "tests/dos/dos_test_support.h"

namespace {

constexpr uint8_t exit_refused = 2;
constexpr uint16_t command_tail = 0x80;

// A screen read from a file; paragraph-aligned so that it can serve as the video base.
alignas(16) uint8_t screen_image[text_page_bytes];

struct TailReader {
    uint16_t at;
    uint16_t end;

    char peek() const { return at < end ? char(pc::read_far_byte({at, pc::own_segment()})) : '\r'; }
    char next() { return at < end ? char(pc::read_far_byte({at++, pc::own_segment()})) : '\r'; }
    void skip_blanks() {
        while (peek() == ' ') next();
    }
    bool number(uint8_t& value) {
        if (peek() < '0' || peek() > '9') return false;
        uint16_t n = 0;
        while (peek() >= '0' && peek() <= '9') {
            n = uint16_t(n * 10 + (next() - '0'));
            if (n > 255) return false;
        }
        value = uint8_t(n);
        return true;
    }
    bool numbers(uint8_t* values, uint8_t count) {
        for (uint8_t i = 0; i < count; ++i) {
            if (i > 0 && next() != ',') return false;
            if (!number(values[i])) return false;
        }
        return true;
    }
    // A file name up to the next blank, into `name` (at most 63 characters).
    bool word(char* name) {
        uint8_t n = 0;
        while (peek() != ' ' && peek() != '\r') {
            if (n == 63) return false;
            name[n++] = next();
        }
        name[n] = 0;
        return n > 0;
    }
};

bool read_screen(const char* path) {
    const pc::DosResult opened = pc::open_file(path, pc::open_read_only);
    if (opened.failed) return false;
    const pc::DosResult read = pc::read_file(opened.value, screen_image, text_page_bytes);
    pc::close_file(opened.value);
    if (read.failed || read.value != text_page_bytes) return false;
    pc::set_video_base(uint16_t(pc::own_segment() + (uint16_t(reinterpret_cast<uintptr_t>(screen_image)) >> 4)));
    return true;
}

bool parse_command_line() {
    const uint8_t length = pc::read_far_byte({command_tail, pc::own_segment()});
    TailReader tail = {uint16_t(command_tail + 1), uint16_t(command_tail + 1 + length)};
    bool located = false;
    for (;;) {
        tail.skip_blanks();
        if (tail.peek() == '\r') break;
        if (tail.next() != '/') return false;
        const char option = char(tail.next() & ~0x20);
        tail.skip_blanks();
        if (option == 'S') {
            char path[64];
            if (!tail.word(path) || !read_screen(path)) return false;
        } else if (option == 'B') {
            uint8_t b[4];
            if (!tail.numbers(b, 4) || b[0] > b[2] || b[1] > b[3] || b[2] >= screen_rows || b[3] >= screen_columns) {
                return false;
            }
            snap_block = {b[0], b[1], b[2], b[3]};
        } else if (option == 'A') {
            uint8_t a[2];
            if (!tail.numbers(a, 2) || a[0] >= screen_rows || a[1] >= screen_columns) return false;
            display_location = {a[0], a[1]};
            located = true;
        } else {
            return false;
        }
    }
    if (!located) display_location = {snap_block.top, snap_block.left};
    return true;
}

void write_output(const char* path, const void* first, uint16_t first_length, const void* second = nullptr,
                  uint16_t second_length = 0) {
    if (!write_whole_file(path, first, first_length, second, second_length)) pc::terminate(exit_refused);
}

char* put_size_line(char* out, const char* name, uint16_t size) {
    out = put_text(out, name);
    out = put_decimal(out, size);
    *out++ = '\n';
    return out;
}

// The same four lines as the native tool's sizes command.
void write_sizes() {
    char text[64];
    char* out = put_size_line(text, "cmp ", output_sizes.compressed);
    out = put_size_line(out, "com ", output_sizes.self_display);
    out = put_size_line(out, "asc ", output_sizes.ascii);
    out = output_sizes.ansi == ansi_too_complex ? put_text(out, "ans too complex\n")
                                                 : put_size_line(out, "ans ", output_sizes.ansi);
    write_output("SIZES.TXT", text, uint16_t(out - text));
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
    use_live_text_page();
    if (!parse_command_line()) pc::terminate(exit_refused);

    uint16_t stream_length = compress_snap_block();
    uint8_t header[compressed_header_bytes];
    build_compressed_header(header, stream_length);
    write_output("ENC.CMP", header, compressed_header_bytes, stream_area(), stream_length);

    stream_length = compress_snap_block();
    write_output("ENC.COM", fill_in_display_program(stream_length), display_program_bytes, stream_area(), stream_length);

    write_output("ENC.ASC", work_buffer(), encode_ascii());
    if (!encode_ansi()) write_output("ENC.ANS", work_buffer(), output_sizes.ansi);

    preview_sizes();
    write_sizes();
    pc::terminate(0);
}
