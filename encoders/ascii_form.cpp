// ASCII encoder: each row's characters up to its last one above a blank, then CR LF.
#include "encoders/ascii_form.h"

#include "console/platform.h"
#include "console/work_areas.h"
#include "encoders/block_geometry.h"
#include "encoders/output_sizes.h"
#include "files/output_file.h"

// Reads the block's character bytes row by row from the text page into the work buffer, trims each
// row's end and closes it with CR LF. The total length goes into the shared sizes and back to the
// caller, which takes the text from the work buffer.
static constexpr uint8_t blank = 0x20;

uint16_t encode_ascii() {
    compute_geometry();
    uint8_t* const form = work_buffer();
    uint8_t* out = form;
    uint16_t row_start = geometry.start_offset;
    for (uint16_t row = 0; row < geometry.height; ++row) {
        uint8_t* kept_end = out;
        for (uint16_t cell = 0; cell < geometry.width; ++cell) {
            const uint8_t character = pc::read_page_byte(uint16_t(row_start + cell * 2));
            *out++ = character;
            if (character > blank) kept_end = out;
        }
        // Stepping back to kept_end drops trailing blanks and codes below 20h: "A", blank, "B",
        // blank, blank keeps three characters, and an all-blank row keeps none.
        out = kept_end;
        *out++ = '\r';
        *out++ = '\n';
        row_start += row_step;
    }
    output_sizes.ascii = uint16_t(out - form);
    return output_sizes.ascii;
}

MenuEnding write_ascii_file() {
    append_allowed = 1;
    output_extension = extension_asc;
    if (!open_output_file()) return MenuEnding::draw_menu;
    write_output(work_buffer(), encode_ascii());
    return show_saved_as();
}
