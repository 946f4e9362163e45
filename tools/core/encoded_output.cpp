// Composing each file form from the encoders, as the pop-up's writers do.
#include "tools/core/encoded_output.h"

#include <algorithm>
#include <cctype>

#include "console/work_areas.h"
#include "encoders/ansi_form.h"
#include "encoders/ascii_form.h"
#include "encoders/compressed_file.h"
#include "encoders/output_sizes.h"
#include "encoders/self_display_file.h"
#include "tools/core/tool_error.h"

// Turns a block of a screen into the bytes of a chosen file form, through state shared with the
// encoders. load_snap_block sets the text page, the snap block and the display location, and
// encode_block then works from these, so it must come second. Each encoder leaves its result in a
// shared area, which is copied into the returned bytes.
Format parse_format(const std::string& given) {
    std::string name = given;
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    if (name == "cmp") return Format::cmp;
    if (name == "com") return Format::com;
    if (name == "asc") return Format::asc;
    if (name == "ans") return Format::ans;
    usage_error("unknown format " + given + " (cmp, com, asc or ans)");
}

// Only the far corner is clamped: a bottom of 40 becomes 24. Top and left are just narrowed to a
// byte, so they must already lie on the screen.
SnapBlock on_the_screen(const ShownBlock& b) {
    return {uint8_t(b.top), uint8_t(b.left), uint8_t(std::min<unsigned>(b.bottom, screen_rows - 1)),
            uint8_t(std::min<unsigned>(b.right, screen_columns - 1))};
}

void load_snap_block(const Screen& screen, const SnapBlock& block) {
    show_on_text_page(screen);
    snap_block = block;
    display_location = {block.top, block.left};
}

static void append(Bytes& out, const uint8_t* bytes, size_t count) { out.insert(out.end(), bytes, bytes + count); }

Bytes encode_block(Format format) {
    Bytes out;
    switch (format) {
        case Format::cmp: {
            // Compression runs first because the header needs the stream's length.
            const uint16_t stream_length = compress_snap_block();
            uint8_t header[compressed_header_bytes];
            build_compressed_header(header, stream_length);
            append(out, header, sizeof header);
            append(out, stream_area(), stream_length);
            break;
        }
        case Format::com: {
            const uint16_t stream_length = compress_snap_block();
            // The program has a fixed size and the stream follows it directly.
            append(out, fill_in_display_program(stream_length), display_program_bytes);
            append(out, stream_area(), stream_length);
            break;
        }
        case Format::asc:
            // Arguments may be evaluated in either order, so the buffer's address must not depend
            // on encoding having run.
            append(out, work_buffer(), encode_ascii());
            break;
        case Format::ans:
            // A nonzero result means failure; the length comes from output_sizes instead.
            if (encode_ansi()) input_error("too complex: the ANSI form of this block would reach " + std::to_string(ansi_limit) + " bytes");
            append(out, work_buffer(), output_sizes.ansi);
            break;
    }
    return out;
}
