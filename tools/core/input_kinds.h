// The input kinds of the commands that show a file: CMP, self-display COM and screen
// files, ANS and ASC files.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/core/byte_source.h"
#include "tools/core/shown_image.h"

enum class InputKind { cmp, com, ans, asc, screen };

// The kind's name, as `info` gives it.
const char* kind_name(InputKind kind);

// What the kind is called in a sentence: "CMP file", "self-display COM file"...
const char* kind_description(InputKind kind);

// How the input is to be read: `format` (empty when not given), "ans" or "asc" in any
// case, takes the file as that kind whatever its name; else a name ending in .ANS or
// .ASC in any case; else the file's content tells. Any other format is a usage error
// that names `format_option`.
class InputChoice {
public:
    explicit InputChoice(const std::string& format = "", const std::string& format_option = "--format");

    // The text kind that the format or the input's `name` gives, or the CMP kind when the
    // content is to tell.
    InputKind chosen_kind(const std::string& name) const;

    // The option that chooses the format, for messages that suggest it.
    const std::string& format_option() const { return format_option_; }

private:
    std::optional<InputKind> format_kind_;
    std::string format_option_;
};

// Image `image_number` (from 1) of the input: of a CMP file, or the one screen of any
// other kind.
ShownImage decode_input_file(ByteSource& source, const InputChoice& choice, unsigned image_number);

// Gives `show` every image of the input in file order with its number, as
// decode_every_image does: each image of a CMP file that decodes (`damaged` is told of
// the others), the one screen of any other file.
void decode_every_input_image(ByteSource& source, const InputChoice& choice,
                              const std::function<void(unsigned, const ShownImage&)>& show,
                              const std::function<void(unsigned, const std::string&)>& damaged);

// What `info` lists of an input: its kind and each image, a damaged one among them.
struct ImageListing {
    InputKind kind;
    std::vector<ListedImage> images;
    unsigned damaged = 0;
    size_t padding_bytes = 0;  // of 1Ah after a CMP file's last image
};

// The listing ends at the first image whose length is damaged.
ImageListing list_input_images(ByteSource& source, const InputChoice& choice);
