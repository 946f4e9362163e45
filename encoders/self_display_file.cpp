// Filling in the display program for one block.
#include "encoders/self_display_file.h"

#include "console/work_areas.h"
#include "encoders/block_geometry.h"
#include "encoders/compressed_file.h"
#include "files/output_file.h"

// Builds a self-display file from a writable copy of the display program, patched for the block,
// followed directly by the compressed stream. Compression has to run before the patching, since it
// sets the geometry and yields the stream length that the patches use. Words go in low byte first,
// one byte at a time, so their place in the image needs no alignment.
static void put_word(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

namespace {
struct DisplayProgram {
    uint8_t bytes[display_program_bytes];
};
// Evaluated at compile time, as constinit on the copy demands.
constexpr DisplayProgram copy_of_template() {
    DisplayProgram program = {};
    for (uint16_t i = 0; i < display_program_bytes; ++i) program.bytes[i] = display_program_image[i];
    return program;
}
// Filled in for each save: the stream lies over the work buffer's start meanwhile.
constinit DisplayProgram display_program = copy_of_template();
}  // namespace

const uint8_t* fill_in_display_program(uint16_t stream_length) {
    uint8_t* const image = display_program.bytes;
    // The last top row at which the block still fits: a height of 10 gives 25 - 10 = 15, a
    // full-height block gives 0.
    image[display_program_filled_row_bound] = uint8_t(screen_rows - geometry.height);
    image[display_program_filled_column_bound] = uint8_t(screen_columns - geometry.width);
    image[display_program_filled_default_row] = display_location.row;
    image[display_program_filled_default_column] = display_location.column;
    // One past the stream's last byte, as an offset in the loaded program.
    put_word(image + display_program_filled_stream_end, uint16_t(loaded_stream_start + stream_length));
    put_word(image + display_program_filled_rows, geometry.height);
    put_word(image + display_program_filled_cells_per_row, geometry.width);
    return image;
}

MenuEnding write_self_display_file() {
    append_allowed = 0;
    output_extension = extension_com;
    if (!open_output_file()) return MenuEnding::draw_menu;
    const uint16_t stream_length = compress_snap_block();
    write_output(fill_in_display_program(stream_length), display_program_bytes);
    write_output(stream_area(), stream_length);
    return show_saved_as();
}
