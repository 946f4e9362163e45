// Walking a compressed screen file image by image: each header says where the next begins.
#include "unveil/image_file.h"

#include "console/platform.h"
#include "console/text_page.h"
#include "console/work_areas.h"
#include "encoders/compressed_file.h"
#include "encoders/run_length.h"
#include "encoders/stream_decoder.h"

namespace {

constexpr uint16_t shortest_data_length = compressed_header_bytes + record_header_bytes;
constexpr uint16_t longest_data_length = compressed_header_bytes + stream_area_size;
// A file of DOS's largest length (4 GB less a byte) holds fewer images than the count
// can take, the one after its last image included.
constexpr uint64_t largest_file_bytes = 0xFFFFFFFFu;
static_assert(largest_file_bytes / shortest_data_length < UINT32_MAX, "the count of images read never wraps");

struct Header {
    uint8_t signature[2];
    uint8_t data_length_low, data_length_high;
    uint8_t row, column, width, height;
};
static_assert(sizeof(Header) == compressed_header_bytes);

// The stream read from the file, apart from the planes it expands into: the pop-up's
// stream area runs on into the work buffer, which suits only a compressor.
constinit uint8_t stream[stream_area_size] = {};

bool data_length_in_range(uint16_t data_length) {
    return data_length >= shortest_data_length && data_length <= longest_data_length;
}

bool place_in_range(const Header& h) {
    return h.row < screen_rows && h.column < screen_columns && h.width >= 1 && h.width <= screen_columns &&
           h.height >= 1 && h.height <= screen_rows;
}

// Reads the next image's header into `h` and its stream, `stream_length` bytes, into
// the stream buffer: `read` when both are whole and the data length is in range.
ImageRead read_header_and_stream(const ImageFile& file, Header& h, uint16_t& stream_length) {
    const pc::DosResult header = pc::read_file(file.handle, &h, compressed_header_bytes);
    if (header.failed) return ImageRead::unreadable;
    if (header.value == 0) return file.images_read == 0 ? ImageRead::not_compressed : ImageRead::no_more_images;
    const bool signed_as_compressed = header.value >= sizeof h.signature &&
                                      h.signature[0] == compressed_signature[0] &&
                                      h.signature[1] == compressed_signature[1];
    if (!signed_as_compressed) return file.images_read == 0 ? ImageRead::not_compressed : ImageRead::damaged;
    const uint16_t data_length = uint16_t(h.data_length_low | h.data_length_high << 8);
    if (header.value < compressed_header_bytes || !data_length_in_range(data_length)) return ImageRead::damaged;

    stream_length = uint16_t(data_length - compressed_header_bytes);
    const pc::DosResult read = pc::read_file(file.handle, stream, stream_length);
    if (read.failed) return ImageRead::unreadable;
    return read.value < stream_length ? ImageRead::damaged : ImageRead::read;
}

}  // namespace

bool open_image_file(const char* path, ImageFile& file) {
    const pc::DosResult opened = pc::open_file(path, pc::open_read_only);
    file = {opened.value, 0};
    return !opened.failed;
}

void close_image_file(const ImageFile& file) { pc::close_file(file.handle); }

ImageRead skip_image(ImageFile& file) {
    Header h;
    uint16_t stream_length;
    const ImageRead result = read_header_and_stream(file, h, stream_length);
    if (result == ImageRead::read) ++file.images_read;
    return result;
}

ImageRead read_next_image(ImageFile& file, CompressedImage& image) {
    Header h;
    uint16_t stream_length;
    const ImageRead result = read_header_and_stream(file, h, stream_length);
    if (result != ImageRead::read) return result;
    const uint16_t plane_bytes = uint16_t(2 * h.width * h.height);
    if (!place_in_range(h) || !expand_stream(stream, stream_length, work_buffer(), plane_bytes)) {
        return ImageRead::damaged;
    }
    ++file.images_read;
    image = {h.row, h.column, h.width, h.height, work_buffer()};
    return ImageRead::read;
}
