// Decoding: find the image, check its header against the screen, expand its stream, draw it;
// a screen file is the screen itself.
#include "tools/core/image_decoder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/work_areas.h"
#include "encoders/compressed_file.h"
#include "encoders/run_length.h"
#include "encoders/self_display_file.h"
#include "encoders/stream_decoder.h"
#include "tools/core/bytes.h"
#include "tools/core/file_names.h"
#include "tools/core/tool_error.h"

namespace {

// Where and how large a block is, as its file records it.
struct StoredBlock {
    unsigned row, column, width, height;
    const uint8_t* stream;
    size_t stream_length;
};

uint16_t word_at(const Bytes& file, size_t offset) { return uint16_t(file[offset] | file[offset + 1] << 8); }

bool fits_the_screen(const StoredBlock& block) {
    return block.row + block.height <= screen_rows && block.column + block.width <= screen_columns;
}

// Draws the block as the display program does: each row starts one screen row below the
// one above, a row that runs past column 79 goes on into the next row, and cells past the
// page's end are not on the screen.
Screen draw_block(const StoredBlock& block) {
    if (block.width < 1 || block.width > screen_columns || block.height < 1 || block.height > screen_rows) {
        input_error("a block of " + std::to_string(block.width) + " x " + std::to_string(block.height) +
                    " cells does not fit the screen");
    }
    const size_t cells = block.width * block.height;
    std::vector<uint8_t> planes(2 * cells);
    if (!expand_stream(block.stream, block.stream_length, planes.data(), planes.size())) {
        input_error("the compressed stream does not decode to the " + std::to_string(planes.size()) +
                    " bytes of its block");
    }
    Screen screen = blank_screen();
    const size_t first_cell = block.row * screen_columns + block.column;
    for (size_t i = 0; i < cells; ++i) {
        const size_t offset = (first_cell + i / block.width * screen_columns + i % block.width) * cell_step;
        if (offset >= screen.size()) continue;
        screen[offset] = planes[i];
        screen[offset + 1] = planes[cells + i];
    }
    return screen;
}

constexpr char unknown_file_kind[] = "not a CMP, COM, ANS or screen file";

// The two bytes that begin a DOS EXE program, in either order.
constexpr char exe_signature[] = "MZ";

// Why a file of none of the kinds is refused, as closely as its bytes and name tell.
[[noreturn]] void refuse_unknown_kind(const std::string& name, const Bytes& file, const std::string& format_option) {
    if (file.empty()) input_error(name + ": an empty file, which holds no screen");
    const bool exe = file.size() >= 2 && ((file[0] == exe_signature[0] && file[1] == exe_signature[1]) ||
                                          (file[0] == exe_signature[1] && file[1] == exe_signature[0]));
    if (exe || has_extension(name, ".com")) {
        input_error(name + ": a DOS program, but not a self-display file that PANOCLIP saved");
    }
    input_error(name + ": " + unknown_file_kind + "; give " + format_option + " ans or " + format_option +
                " asc to read it as such");
}

// What transfers pad a file with to whole records.
constexpr uint8_t padding_byte = dos_end_of_file;

constexpr uint16_t smallest_data_length = compressed_header_bytes + record_header_bytes;

// The longest image: its header and the longest stream that a block gives.
constexpr size_t longest_image = compressed_header_bytes + stream_area_size;
// The display program expands into 1400h, so its stream ends by 1291h: the longest
// stream of a block, loaded behind the program.
constexpr size_t longest_self_display_file = display_program_bytes + stream_area_size;

// Reads up to `count` more bytes onto the end of `bytes`; false when the file ends first.
bool read_more(ByteSource& file, Bytes& bytes, size_t count) {
    const size_t had = bytes.size();
    bytes.resize(had + count);
    bytes.resize(had + file.read(bytes.data() + had, count));
    return bytes.size() == had + count;
}

bool starts_compressed(const Bytes& file) {
    return file.size() >= 2 && file[0] == compressed_signature[0] && file[1] == compressed_signature[1];
}

// Whether every byte from `from` on is 1Ah, reading the rest of the file a piece at a
// time; counts them into `padding`.
bool only_padding_follows(ByteSource& file, const Bytes& from, size_t& padding) {
    const auto is_padding = [](uint8_t byte) { return byte == padding_byte; };
    if (!std::all_of(from.begin(), from.end(), is_padding)) return false;
    padding = from.size();
    uint8_t chunk[4096];
    for (size_t got; (got = file.read(chunk, sizeof chunk)) > 0; padding += got) {
        if (!std::all_of(chunk, chunk + got, is_padding)) return false;
    }
    return true;
}

// Reads the next image whole into `image`, which holds the bytes of it already read;
// false when the file ends before the image starts, or when only 1Ah bytes follow the
// last image (`padding` counts them), as transfers pad a file to whole records. A
// damaged header is an input error saying what is wrong.
bool read_next_compressed_image(ByteSource& file, Bytes& image, bool after_an_image, size_t& padding) {
    read_more(file, image, compressed_header_bytes - image.size());
    if (image.empty()) return false;
    if (after_an_image && image[0] == padding_byte && only_padding_follows(file, image, padding)) return false;
    if (image.size() < compressed_header_bytes) input_error("truncated inside its header");
    if (!starts_compressed(image)) input_error("no compressed screen signature");
    const uint16_t data_length = word_at(image, 2);
    if (data_length < smallest_data_length || data_length > longest_image) {
        input_error("a data length of " + std::to_string(data_length) + ", not " +
                    std::to_string(smallest_data_length) + " to " + std::to_string(longest_image));
    }
    if (!read_more(file, image, data_length - compressed_header_bytes)) {
        input_error("a data length of " + std::to_string(data_length) + ", beyond the end of the file");
    }
    return true;
}

StoredBlock compressed_block(const Bytes& image) {
    return {image[4], image[5], image[6], image[7], image.data() + compressed_header_bytes,
            image.size() - compressed_header_bytes};
}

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
    if (file.size() <= display_program_bytes) return false;
    for (size_t i = 0; i < display_program_bytes; ++i) {
        if (!is_filled_in(i) && file[i] != display_program_image[i]) return false;
    }
    return true;
}

// The block that a self-display file's program has filled in, unchecked.
StoredBlock self_display_block(const Bytes& file) {
    return {file[display_program_filled_default_row],
            file[display_program_filled_default_column],
            word_at(file, display_program_filled_cells_per_row),
            word_at(file, display_program_filled_rows),
            file.data() + display_program_bytes,
            file.size() - display_program_bytes};
}

StoredBlock read_self_display_file(const Bytes& file) {
    const StoredBlock block = self_display_block(file);
    const bool bounds_match = file[display_program_filled_row_bound] == screen_rows - block.height &&
                              file[display_program_filled_column_bound] == screen_columns - block.width;
    if (!bounds_match) input_error("the display program's bounds do not match its block");
    if (word_at(file, display_program_filled_stream_end) != loaded_stream_start + block.stream_length) {
        input_error("the display program's stream end does not match the file's length");
    }
    return block;
}

// The screen that a compressed file's image shows.
Screen show_compressed_image(const Bytes& image) {
    const StoredBlock block = compressed_block(image);
    // How a block that does not fit is shown is up to the program that shows it.
    if (!fits_the_screen(block)) {
        input_error("the block of " + std::to_string(block.width) + " x " + std::to_string(block.height) +
                    " cells at row " + std::to_string(block.row) + ", column " + std::to_string(block.column) +
                    " does not fit the screen");
    }
    return draw_block(block);
}

// The block as shown at its place. A block whose header gives no rows or columns, which
// cannot be shown, has its bottom or right corner at its place.
ShownBlock shown_block(const StoredBlock& b) {
    return {b.row, b.column, b.row + std::max(b.height, 1u) - 1, b.column + std::max(b.width, 1u) - 1};
}

}  // namespace

ImageFile::ImageFile(ByteSource& source, const std::string& format_option) : source_(source) {
    read_more(source_, bytes_, compressed_header_bytes);
    if (starts_compressed(bytes_)) {
        kind_ = ImageFileKind::compressed;
        return;
    }
    // One byte more than the longest file tells a longer one without reading all of it.
    static_assert(longest_self_display_file > text_page_bytes, "a screen file's length is read to its end");
    read_more(source_, bytes_, longest_self_display_file + 1 - bytes_.size());
    if (is_self_display_file(bytes_)) {
        kind_ = ImageFileKind::self_display;
    } else if (bytes_.size() == text_page_bytes) {
        kind_ = ImageFileKind::screen;
    } else {
        refuse_unknown_kind(source_.name(), bytes_, format_option);
    }
}

bool ImageFile::read_next() {
    if (kind_ == ImageFileKind::compressed) {
        if (number_ > 0) bytes_.clear();
        if (!read_next_compressed_image(source_, bytes_, number_ > 0, padding_bytes_)) return false;
    } else if (number_ > 0) {
        return false;
    }
    ++number_;
    return true;
}

ShownBlock ImageFile::block() const {
    switch (kind_) {
        case ImageFileKind::compressed:
            return shown_block(compressed_block(bytes_));
        case ImageFileKind::self_display:
            return shown_block(self_display_block(bytes_));
        case ImageFileKind::screen:
            break;
    }
    return whole_screen_block;
}

Screen ImageFile::show() const {
    switch (kind_) {
        case ImageFileKind::compressed:
            return show_compressed_image(bytes_);
        case ImageFileKind::self_display:
            if (bytes_.size() > longest_self_display_file) {
                input_error("the self-display file is longer than " + std::to_string(longest_self_display_file) +
                            " bytes: its stream would run past 1291h, where the display program cannot expand it");
            }
            return draw_block(read_self_display_file(bytes_));
        case ImageFileKind::screen:
            break;
    }
    Screen screen;
    std::copy(bytes_.begin(), bytes_.end(), screen.begin());
    return screen;
}

ShownImage ImageFile::shown() const { return {page_of_screen(show()), block(), bytes_.size(), false, {}}; }

std::string damaged_image_message(const std::string& name, unsigned number, const std::string& damage) {
    return name + ": image " + std::to_string(number) + ": " + damage;
}

namespace {

// file.read_next() for image `number`, a damage named with the file and the image.
bool read_image_header(ImageFile& file, const std::string& name, unsigned number) {
    try {
        return file.read_next();
    } catch (const ToolError& error) {
        if (error.exit_code != exit_undecodable) throw;
        throw ToolError{exit_undecodable, damaged_image_message(name, number, error.message)};
    }
}

}  // namespace

ShownImage decode_image_file(ByteSource& source, unsigned image_number, const std::string& format_option) {
    ImageFile file(source, format_option);
    if (file.kind() != ImageFileKind::compressed && image_number != 1) {
        const std::string kind = file.kind() == ImageFileKind::self_display ? "a self-display file" : "a screen file";
        input_error(kind + " holds one image, not " + std::to_string(image_number));
    }
    for (unsigned number = 1; number <= image_number; ++number) {
        if (!read_image_header(file, source.name(), number)) {
            input_error("there is no image " + std::to_string(image_number) + ": the file holds " +
                        std::to_string(number - 1));
        }
    }
    try {
        return file.shown();
    } catch (const ToolError& error) {
        if (error.exit_code != exit_undecodable) throw;
        throw ToolError{exit_undecodable, damaged_image_message(source.name(), image_number, error.message)};
    }
}

void decode_every_image(ByteSource& source, const std::function<void(unsigned, const ShownImage&)>& show,
                        const std::function<void(unsigned, const std::string&)>& damaged, const std::string& format_option) {
    ImageFile file(source, format_option);
    for (;;) {
        try {
            if (!file.read_next()) return;
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            damaged(file.number() + 1, error.message);
            return;
        }
        std::optional<ShownImage> image;
        try {
            image = file.shown();
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            damaged(file.number(), error.message);
            continue;
        }
        show(file.number(), *image);
    }
}
