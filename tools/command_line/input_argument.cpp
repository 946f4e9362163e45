// The format is checked before the file is opened, so that a usage error is told first.
#include "tools/command_line/input_argument.h"

#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"

// Opens a command's FILE and hands it to the core, to decode one image, decode every image or list
// them. Each function takes the same steps: it builds the InputChoice from the format and its
// option's name, opens the InputFile with exit_usage, and passes both on. The open file is a local
// object, so it lasts until the core's call, callbacks included, has returned.
ShownImage decode_input_argument(const InputArgument& input, unsigned image_number) {
    const InputChoice choice(input.format, input.format_option);
    InputFile file(input.path, exit_usage);
    return decode_input_file(file, choice, image_number);
}

void decode_every_image_of(const InputArgument& input, const std::function<void(unsigned, const ShownImage&)>& show,
                           const std::function<void(unsigned, const std::string&)>& damaged) {
    const InputChoice choice(input.format, input.format_option);
    InputFile file(input.path, exit_usage);
    decode_every_input_image(file, choice, show, damaged);
}

ImageListing list_images_of(const InputArgument& input) {
    const InputChoice choice(input.format, input.format_option);
    InputFile file(input.path, exit_usage);
    return list_input_images(file, choice);
}
