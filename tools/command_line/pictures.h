// render's pictures: the options that draw them, the form they take, PNG or SVG, and the
// code page whose font draws them and whose characters an SVG's text is in.
#pragma once
#include <optional>
#include <string>

#include "tools/command_line/command_arguments.h"
#include "tools/core/bytes.h"
#include "tools/core/code_page_text.h"
#include "tools/core/psf_font.h"
#include "tools/core/raster_scaling.h"
#include "tools/core/shown_image.h"

enum class PictureForm { png, svg };

struct PictureOptions {
    unsigned cell_width = 8;
    std::optional<AttributeBit7> bit7;  // as --blink or --ice chose, else as each file asks
    Enlargement enlargement{1, false};
    bool crop = false;  // the image's block alone, not its whole page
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

// Draws images as pictures of one form with one set of options, in the font of
// `font_path`, else the code page's built-in one (a code page without one is a usage
// error at once). A font file is read at the first picture, so that an input that
// cannot be read is told first. After the first, picture_of only reads what it holds,
// so that later pictures may be made on several threads at once. It tells the notes of
// each image (tell_notes), and refuses a PNG of more than most_picture_pixels before it
// is drawn, naming `file`, FILE's name.
class PictureMaker {
public:
    PictureMaker(PictureOptions options, std::optional<std::string> font_path, unsigned code_page, std::string file);
    PictureMaker(const PictureMaker&) = delete;  // font_ may point into it
    PictureMaker& operator=(const PictureMaker&) = delete;
    Bytes picture_of(const ShownImage& image);

private:
    PictureOptions options_;
    std::optional<std::string> font_path_;
    const Font* font_;  // the built-in font, or once read, font_read_
    std::optional<Font> font_read_;
    CodePageText glyphs_;
    std::string file_;
};
