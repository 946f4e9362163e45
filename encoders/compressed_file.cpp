// Compressed screen image header and the compressed sizes.
#include "encoders/compressed_file.h"

#include "console/work_areas.h"
#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "encoders/run_length.h"
#include "encoders/self_display_file.h"
#include "files/output_file.h"

// Turns the block on the text page into a compressed stream, then wraps or measures it. The
// geometry must be set first because the capture reads it, and the capture leaves both planes in
// the work buffer for the compressor. The returned stream length feeds the header and both sizes;
// the count-only path stops at the sizes, while the save writes the header and then the stream.
uint16_t compress_snap_block() {
    compute_geometry();
    const uint16_t plane_bytes = capture_planes();
    return compress_planes(work_buffer(), plane_bytes);
}

void build_compressed_header(uint8_t* header, uint16_t stream_length) {
    // The data length includes the header: a 300-byte stream gives 308, or 134h, stored as 34h,
    // 01h.
    const uint16_t data_length = uint16_t(stream_length + compressed_header_bytes);
    header[0] = compressed_signature[0];
    header[1] = compressed_signature[1];
    header[2] = uint8_t(data_length);
    header[3] = uint8_t(data_length >> 8);
    header[4] = display_location.row;
    header[5] = display_location.column;
    header[6] = uint8_t(geometry.width);
    header[7] = uint8_t(geometry.height);
}

void set_compressed_sizes(uint16_t stream_length) {
    output_sizes.compressed = uint16_t(stream_length + compressed_header_bytes);
    output_sizes.self_display = uint16_t(stream_length + display_program_bytes);
}

void count_compressed() { set_compressed_sizes(compress_snap_block()); }

MenuEnding write_compressed_file() {
    append_allowed = 1;
    output_extension = extension_cmp;
    if (!open_output_file()) return MenuEnding::draw_menu;
    // Must precede the header, whose width and height come from the geometry set here.
    const uint16_t stream_length = compress_snap_block();
    uint8_t header[compressed_header_bytes];
    build_compressed_header(header, stream_length);
    write_output(header, compressed_header_bytes);
    write_output(stream_area(), stream_length);
    set_compressed_sizes(stream_length);
    return show_saved_as();
}
