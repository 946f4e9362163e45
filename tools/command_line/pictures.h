// render's pictures: the options that draw them and the form they take, PNG or SVG.
#pragma once
#include <optional>
#include <string>

#include "tools/command_line/command_arguments.h"
#include "tools/core/bytes.h"
#include "tools/core/psf_font.h"
#include "tools/core/raster_scaling.h"
#include "tools/core/shown_image.h"

enum class PictureForm { png, svg };

struct PictureOptions {
    RasterOptions raster{8, AttributeBit7::blink};
    Enlargement enlargement{1, false};
    bool crop = false;  // the image's block alone, not the whole screen
    PictureForm form = PictureForm::png;
};

// The options of render's command line, all but the form.
PictureOptions parse_picture_options(const Arguments& a);

// The form that --output-format gives, else the one that `out`'s extension (.png, .svg,
// in any case) names; a name without an extension is a PNG. Any other extension, and any
// other --output-format, is a usage error.
PictureForm picture_form(const Arguments& a, const std::optional<std::string>& out);

// ".png" or ".svg".
std::string extension_of(PictureForm form);

// Draws images as pictures of one form with one set of options; the font, by its path
// or the built-in one, is read at the first picture, so that an input that cannot be
// read is told first. After the first, picture_of only reads what it holds, so that
// later pictures may be made on several threads at once.
class PictureMaker {
public:
    PictureMaker(PictureOptions options, std::optional<std::string> font_path)
        : options_(options), font_path_(std::move(font_path)) {}
    Bytes picture_of(const ShownImage& image);

private:
    PictureOptions options_;
    std::optional<std::string> font_path_;
    std::optional<Font> font_;
};
