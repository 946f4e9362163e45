// A PNG is drawn as a raster, then enlarged; an SVG is written from the screen's cells,
// its enlargement only its size.
#include "tools/command_line/pictures.h"

#include "tools/core/file_names.h"
#include "tools/core/encoded_output.h"
#include "tools/core/svg_picture.h"
#include "tools/core/tool_error.h"
#include "tools/png/png_writer.h"
#include "tools/systems/font_file.h"
#include "tools/systems/native_files.h"

namespace {

constexpr char png_extension[] = ".png";
constexpr char svg_extension[] = ".svg";

Font read_font_file(const std::string& path) {
    FontFile file(path);
    return read_psf_font(file);
}

// The extension of the name that `path` ends in, from its last dot, in lower case; empty
// when the name has none (a dot that begins it starts no extension).
std::string extension_of_name(const std::string& path) {
    const std::string name = base_name(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : lower_case(name.substr(dot));
}

}  // namespace

PictureOptions parse_picture_options(const Arguments& a) {
    PictureOptions options;
    options.enlargement.crt_aspect = a.has("--aspect");
    options.crop = a.has("--crop");
    if (const auto it = a.values.find("--columns"); it != a.values.end()) {
        if (it->second != "8" && it->second != "9") usage_error("--columns takes 8 or 9, not " + it->second);
        options.raster.cell_width = it->second == "9" ? 9 : 8;
    }
    if (a.has("--blink") && a.has("--ice")) usage_error("--blink and --ice exclude each other");
    if (a.has("--ice")) options.raster.bit7 = AttributeBit7::bright_background;
    if (const auto it = a.values.find("--scale"); it != a.values.end()) {
        if (it->second.size() != 1 || it->second[0] < '1' || it->second[0] > char('0' + largest_scale)) {
            usage_error("--scale takes a whole number from 1 to " + std::to_string(largest_scale) + ", not " + it->second);
        }
        options.enlargement.scale = unsigned(it->second[0] - '0');
    }
    return options;
}

PictureForm picture_form(const Arguments& a, const std::optional<std::string>& out) {
    if (const auto it = a.values.find("--output-format"); it != a.values.end()) {
        const std::string form = lower_case(it->second);
        if (form != "png" && form != "svg") usage_error("--output-format takes png or svg, not " + it->second);
        return form == "svg" ? PictureForm::svg : PictureForm::png;
    }
    const std::string extension = out ? extension_of_name(*out) : std::string();
    if (extension == svg_extension) return PictureForm::svg;
    if (extension.empty() || extension == png_extension) return PictureForm::png;
    usage_error("render writes PNG and SVG pictures, not " + extension + ": name OUT .png or .svg, or give "
                "--output-format png or svg");
}

std::string extension_of(PictureForm form) { return form == PictureForm::svg ? svg_extension : png_extension; }

Bytes PictureMaker::picture_of(const ShownImage& image) {
    if (!font_) font_ = font_path_ ? read_font_file(*font_path_) : default_font;
    const SnapBlock area = options_.crop ? on_the_screen(image.block) : whole_screen;
    if (options_.form == PictureForm::svg) {
        const std::string svg = svg_of(image.screen, *font_, options_.raster, area, options_.enlargement);
        return Bytes(svg.begin(), svg.end());
    }
    const Raster raster = draw_screen(image.screen, *font_, options_.raster, area);
    return png_of(enlarged(raster, options_.raster.cell_width, options_.enlargement));
}
