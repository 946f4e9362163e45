// Filling in the display program for one block.
#include "encoders/self_display_file.h"

#include "encoders/block_geometry.h"

static void put_word(uint8_t* at, uint16_t value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void build_display_program(uint8_t* image, uint16_t stream_length) {
    for (uint16_t i = 0; i < display_program_bytes; ++i) image[i] = display_program_image[i];
    image[display_program_filled_row_bound] = uint8_t(screen_rows - geometry.height);
    image[display_program_filled_column_bound] = uint8_t(screen_columns - geometry.width);
    image[display_program_filled_default_row] = display_location.row;
    image[display_program_filled_default_column] = display_location.column;
    put_word(image + display_program_filled_stream_end, uint16_t(loaded_stream_start + stream_length));
    put_word(image + display_program_filled_rows, geometry.height);
    put_word(image + display_program_filled_cells_per_row, geometry.width);
}
