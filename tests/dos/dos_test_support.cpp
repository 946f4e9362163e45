// Helpers of the DOS test programs.
#include "tests/dos/dos_test_support.h"

#include "console/platform.h"

void use_live_text_page() {
    const pc::VideoMode video = pc::get_video_mode();
    pc::set_video_base(video.mode == 7 ? 0xB000 : uint16_t(0xB800 + video.page * 0x100));
}

bool write_whole_file(const char* path, const void* first, uint16_t first_length, const void* second,
                      uint16_t second_length) {
    const pc::DosResult created = pc::create_file(path);
    if (created.failed) return false;
    pc::write_file(created.value, first, first_length);
    if (second_length) pc::write_file(created.value, second, second_length);
    pc::close_file(created.value);
    return true;
}

char* put_decimal(char* out, uint16_t value) {
    char digits[5];
    uint8_t n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value = uint16_t(value / 10);
    } while (value);
    while (n) *out++ = digits[--n];
    return out;
}
