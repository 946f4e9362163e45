// A command's input file, read through the core: the file opened by the system layer.
#pragma once
#include <functional>
#include <string>

#include "tools/core/input_kinds.h"

// FILE (- for standard input) and the option that chooses its format (empty when not
// given), which is checked as the file is read.
struct InputArgument {
    std::string path;
    std::string format;
    std::string format_option = "--format";
};

// As the core's decode_input_file, decode_every_input_image and list_input_images do,
// each opening the file.
ShownImage decode_input_argument(const InputArgument& input, unsigned image_number);
void decode_every_image_of(const InputArgument& input, const std::function<void(unsigned, const ShownImage&)>& show,
                           const std::function<void(unsigned, const std::string&)>& damaged);
ImageListing list_images_of(const InputArgument& input);
