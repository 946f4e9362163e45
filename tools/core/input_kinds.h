// The input kinds of the commands that show a file: CMP, self-display COM and screen
// files, ANS and ASC files.
#pragma once
#include <functional>
#include <string>

#include "tools/shown_image.h"

enum class InputKind { cmp, com, ans, asc, screen };

// The kind's name, as `info` gives it.
const char* kind_name(InputKind kind);

// How the input is to be read: --format (empty when not given), of "ans" or "asc" in
// any case, which takes the file as that kind whatever its name; else a name ending
// in .ANS or .ASC in any case; else the file's content tells. Any other --format is a
// usage error.
struct InputChoice {
    std::string path;
    std::string format;
    std::string format_option = "--format";  // for messages
};

// Image `image_number` (from 1) of the input: of a CMP file, or the one screen of any
// other kind.
ShownImage decode_input_file(const InputChoice& input, unsigned image_number);

// Gives `show` every image of the input in file order: each image of a CMP file, the
// one screen of any other.
void decode_every_input_image(const InputChoice& input, const std::function<void(const ShownImage&)>& show);

// Gives `list` what `info` lists of each image, a damaged one among them, and returns
// the input's kind. The listing ends at the first image whose length is damaged.
InputKind list_input_images(const InputChoice& input, const std::function<void(const ListedImage&)>& list);
