// Block geometry and the capture of the block into its two planes.
#include "encoders/block_geometry.h"

#include "console/platform.h"
#include "console/work_areas.h"

constinit SnapBlock snap_block = whole_screen;
constinit DisplayLocation display_location = {0, 0};
constinit BlockGeometry geometry = {0, 0, 0};

void compute_geometry() {
    geometry.start_offset = screen_offset(snap_block.top, snap_block.left);
    geometry.width = uint16_t(snap_block.right - snap_block.left + 1);
    geometry.height = uint16_t(snap_block.bottom - snap_block.top + 1);
}

// One pass over the block, taking byte `which` (0 character, 1 attribute) of each cell.
static uint8_t* capture_plane(uint8_t* to, uint8_t which) {
    uint16_t row_start = geometry.start_offset + which;
    for (uint16_t row = 0; row < geometry.height; ++row) {
        for (uint16_t cell = 0; cell < geometry.width; ++cell) {
            *to++ = pc::read_page_byte(uint16_t(row_start + cell * 2));
        }
        row_start += row_step;
    }
    return to;
}

uint16_t capture_planes() {
    uint8_t* const planes = work_buffer();
    uint8_t* end = capture_plane(planes, 0);
    end = capture_plane(end, 1);
    return uint16_t(end - planes);
}
