// Helpers of the DOS test programs.
#include "tests/dos/dos_test_support.h"

#include "console/platform.h"
#include "console/video_mode.h"

// Gives the DOS test programs the live text page as video base, and writes a file in one call from
// one or two buffers.
void use_live_text_page() {
    const pc::VideoMode video = pc::get_video_mode();
    pc::set_video_base(text_page_segment(video.mode, video.page));
}

bool write_whole_file(const char* path, const void* first, uint16_t first_length, const void* second,
                      uint16_t second_length) {
    const pc::DosResult created = pc::create_file(path);
    if (created.failed) return false;
    pc::write_file(created.value, first, first_length);
    // A zero length skips the second write, so the default null pointer is not passed on.
    if (second_length) pc::write_file(created.value, second, second_length);
    pc::close_file(created.value);
    return true;
}
