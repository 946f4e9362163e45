// Decoding: find the image, check its header against the screen, expand its stream, draw it.
#include "tools/image_decoder.h"

#include <string>
#include <vector>

#include "encoders/compressed_file.h"
#include "encoders/run_length.h"
#include "encoders/self_display_file.h"
#include "encoders/stream_decoder.h"
#include "tools/tool_error.h"

namespace {

// Where and how large a block is, as its file records it.
struct StoredBlock {
    // Both readers fill these with values as read: single bytes from a compressed header, 16-bit
    // words for a display program's sizes. draw_block checks them against the screen before it
    // uses them.
    unsigned row, column, width, height;
    // Points into the file's own bytes, so the Bytes it was read from must outlive the block.
    const uint8_t* stream;
    size_t stream_length;
};

// Low byte first: 34h 12h gives 1234h. The caller makes sure that offset + 1 lies inside the file.
uint16_t word_at(const Bytes& file, size_t offset) { return uint16_t(file[offset] | file[offset + 1] << 8); }

Screen draw_block(const StoredBlock& block) {
    // Size limits come before the sums. Passing this also bounds the allocation below and lets
    // each row and column fit the uint8_t casts of the loop.
    if (block.width < 1 || block.width > screen_columns || block.height < 1 || block.height > screen_rows ||
        block.row + block.height > screen_rows || block.column + block.width > screen_columns) {
        input_error("the block of " + std::to_string(block.width) + " x " + std::to_string(block.height) +
                    " cells at row " + std::to_string(block.row) + ", column " + std::to_string(block.column) +
                    " does not fit the screen");
    }
    const size_t cells = block.width * block.height;
    std::vector<uint8_t> planes(2 * cells);
    // The stream must fill exactly two bytes per cell, so a 3 x 2 block needs 12.
    if (!expand_stream(block.stream, block.stream_length, planes.data(), planes.size())) {
        input_error("the compressed stream does not decode to the " + std::to_string(planes.size()) +
                    " bytes of its block");
    }
    Screen screen = blank_screen();
    for (size_t i = 0; i < cells; ++i) {
        // Cells run row by row and the two bytes of a cell lie `cells` apart. In a 3 x 2 block, i
        // = 4 is one row down and one column right, and takes planes[4] and planes[10].
        const size_t offset = screen_offset(uint8_t(block.row + i / block.width), uint8_t(block.column + i % block.width));
        screen[offset] = planes[i];
        screen[offset + 1] = planes[cells + i];
    }
    return screen;
}

// A data length counts from the image's signature, header included. This minimum is above zero, so
// the walk below moves forward at each image.
constexpr uint16_t smallest_data_length = compressed_header_bytes + record_header_bytes;

StoredBlock find_compressed_image(const Bytes& file, unsigned image_number) {
    size_t offset = 0;
    for (unsigned image = 1;; ++image) {
        // Images lie end to end, so the walk may stop only exactly at the end of the file;
        // leftover bytes are taken for another image and must pass its checks.
        if (offset == file.size()) {
            input_error("there is no image " + std::to_string(image_number) + ": the file holds " +
                        std::to_string(image - 1));
        }
        // Makes the signature and length reads below stay inside the file.
        if (file.size() - offset < compressed_header_bytes) {
            input_error("image " + std::to_string(image) + " is truncated inside its header");
        }
        if (file[offset] != compressed_signature[0] || file[offset + 1] != compressed_signature[1]) {
            input_error("image " + std::to_string(image) + " has no compressed screen signature");
        }
        const uint16_t data_length = word_at(file, offset + 2);
        if (data_length < smallest_data_length) {
            input_error("image " + std::to_string(image) + " has a data length of " + std::to_string(data_length) +
                        ", below " + std::to_string(smallest_data_length));
        }
        // With this check, offset never passes file.size(), so the subtractions above cannot wrap.
        if (data_length > file.size() - offset) {
            input_error("image " + std::to_string(image) + " has a data length of " + std::to_string(data_length) +
                        ", beyond the end of the file");
        }
        // Images after the wanted one are not looked at, so damage there does not stop this one
        // from being shown.
        if (image == image_number) {
            return {file[offset + 4], file[offset + 5], file[offset + 6], file[offset + 7],
                    file.data() + offset + compressed_header_bytes, size_t(data_length - compressed_header_bytes)};
        }
        offset += data_length;
    }
}

// These ten bytes differ from one display program to the next: four single bytes and three words,
// each word listed as two offsets.
bool is_filled_in(size_t offset) {
    const size_t bytes[] = {display_program_filled_row_bound,    display_program_filled_column_bound,
                            display_program_filled_default_row,  display_program_filled_default_column,
                            display_program_filled_stream_end,   display_program_filled_stream_end + 1u,
                            display_program_filled_rows,         display_program_filled_rows + 1u,
                            display_program_filled_cells_per_row, display_program_filled_cells_per_row + 1u};
    for (size_t b : bytes) {
        if (b == offset) return true;
    }
    return false;
}

bool is_self_display_file(const Bytes& file) {
    // At least one stream byte must follow the program. The size test also keeps the comparison,
    // and the reads of read_self_display_file, inside the file.
    if (file.size() <= display_program_bytes) return false;
    for (size_t i = 0; i < display_program_bytes; ++i) {
        if (!is_filled_in(i) && file[i] != display_program_image[i]) return false;
    }
    return true;
}

StoredBlock read_self_display_file(const Bytes& file) {
    const StoredBlock block = {file[display_program_filled_default_row],
                               file[display_program_filled_default_column],
                               word_at(file, display_program_filled_cells_per_row),
                               word_at(file, display_program_filled_rows),
                               file.data() + display_program_bytes,
                               file.size() - display_program_bytes};
    // The bounds are the last row and column at which the block still fits: 10 rows of 40 cells
    // need 15 and 40. A height or width beyond the screen wraps to a huge unsigned value that no
    // byte equals.
    const bool bounds_match = file[display_program_filled_row_bound] == screen_rows - block.height &&
                              file[display_program_filled_column_bound] == screen_columns - block.width;
    if (!bounds_match) input_error("the display program's bounds do not match its block");
    // The sum is wider than 16 bits, so a file too long for the stored word fails here instead of
    // matching by wrapping.
    if (word_at(file, display_program_filled_stream_end) != loaded_stream_start + block.stream_length) {
        input_error("the display program's stream end does not match the file's length");
    }
    return block;
}

}  // namespace

Screen decode_image(const Bytes& file, unsigned image_number) {
    // The size test comes first because a file may be empty; such a file then fails the
    // self-display test too and ends in the input error.
    if (file.size() >= 2 && file[0] == compressed_signature[0] && file[1] == compressed_signature[1]) {
        return draw_block(find_compressed_image(file, image_number));
    }
    if (!is_self_display_file(file)) input_error("not a compressed screen file or a self-display file");
    if (image_number != 1) input_error("a self-display file holds one image, not " + std::to_string(image_number));
    return draw_block(read_self_display_file(file));
}
