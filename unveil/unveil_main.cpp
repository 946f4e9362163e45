// UNVEIL.COM: shows again the images of a compressed screen file, straight in the text
// page, one image or a slide show of the images from one on. Exit codes: 0 shown, 1 a
// refused command line or a block that does not fit, 2 a file that cannot be opened or
// read, 3 not a compressed file, a damaged image or no such image. Nothing is drawn of
// an image that is refused; the images of a slide show before it stay on the screen.
// The images before the first one shown are passed over by their lengths, so one that
// does not decode is reported only when it is to be shown.
#include <stdint.h>

#include "console/keys.h"
#include "console/platform.h"
#include "console/program_segment.h"
#include "console/text_writing.h"
#include "unveil/command_line.h"
#include "unveil/image_file.h"
#include "unveil/image_place.h"

namespace {

constexpr uint8_t longest_tail = 127;
constexpr uint8_t exit_shown = 0;
constexpr uint8_t exit_refused = 1;
constexpr uint8_t exit_unreadable = 2;
constexpr uint8_t exit_not_shown = 3;
// Problem texts may name the file (@) and an image number (#).
constexpr char path_mark = '@';
constexpr char number_mark = '#';
constexpr uint8_t longest_message = 160;

const char usage[] =
    "UNVEIL shows again the images of a compressed screen file.\r\n"
    "UNVEIL [d:][path]name[.CMP] [/Nn] [/Rn] [/Cn] [/Pn] [/S]\r\n"
    "  /Nn  image n, counted from 1 (default 1)\r\n"
    "  /Rn  row and /Cn column of its top-left cell (default: where it was saved)\r\n"
    "  /Pn  video page 0 to 3 (default: the page shown)\r\n"
    "  /S   slide show from image n on, the next at each key; Esc ends\r\n$";

UnveilRequest request;
ImageFile file;

[[noreturn]] void end_with(uint8_t code, const char* problem, uint32_t number = 0) {
    char message[longest_message];
    char* out = put_text(message, "UNVEIL: ");
    for (const char* p = problem; *p; ++p) {
        if (*p == path_mark) {
            out = put_text(out, request.path);
        } else if (*p == number_mark) {
            out = put_decimal(out, number);
        } else {
            *out++ = *p;
        }
    }
    put_text(out, "\r\n$");
    pc::display_string(message);
    pc::terminate(code);
}

[[noreturn]] void end_with_read_problem(ImageRead problem, uint16_t wanted) {
    close_image_file(file);
    switch (problem) {
        case ImageRead::no_more_images: end_with(exit_not_shown, "@ has no image #", wanted);
        case ImageRead::not_compressed: end_with(exit_not_shown, "@ is not a compressed screen file");
        case ImageRead::unreadable: end_with(exit_unreadable, "cannot read @");
        default: end_with(exit_not_shown, "image # of @ is damaged", file.images_read + 1);
    }
}

void read_image(CompressedImage& image, uint16_t wanted) {
    const ImageRead result = read_next_image(file, image);
    if (result != ImageRead::read) end_with_read_problem(result, wanted);
}

void draw_or_refuse(const CompressedImage& image, pc::VideoMode video) {
    ImagePlace place;
    if (const char* problem = choose_place(request, image, video, place)) {
        close_image_file(file);
        end_with(exit_refused, problem);
    }
    draw_image(image, place);
}

void read_command_line() {
    char tail[longest_tail];
    uint8_t length = pc::read_far_byte({command_tail_length, pc::own_segment()});
    if (length > longest_tail) length = longest_tail;
    for (uint8_t i = 0; i < length; ++i) tail[i] = char(pc::read_far_byte({uint16_t(command_tail + i), pc::own_segment()}));
    if (const char* problem = parse_command_line(tail, length, request)) end_with(exit_refused, problem);
}

}  // namespace

extern "C" [[noreturn]] void program_main() {
    read_command_line();
    if (request.usage) {
        pc::display_string(usage);
        pc::terminate(exit_shown);
    }
    if (!open_image_file(request.path, file)) end_with(exit_unreadable, "cannot open @");
    const pc::VideoMode video = pc::get_video_mode();
    const uint16_t first = request.image.given ? request.image.value : 1;
    while (file.images_read + 1u < first) {
        const ImageRead skipped = skip_image(file);
        if (skipped != ImageRead::read) end_with_read_problem(skipped, first);
    }
    CompressedImage image;
    read_image(image, first);
    draw_or_refuse(image, video);
    // The slide show waits for a key after every image, the last one included.
    while (request.slide_show && scan_code(pc::read_key()) != scan_escape) {
        const ImageRead next = read_next_image(file, image);
        if (next == ImageRead::no_more_images) break;
        if (next != ImageRead::read) end_with_read_problem(next, 0);
        draw_or_refuse(image, video);
    }
    close_image_file(file);
    pc::terminate(exit_shown);
}
