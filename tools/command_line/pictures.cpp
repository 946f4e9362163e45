// A PNG is drawn as a raster, then enlarged; an SVG is written from the page's cells,
// its enlargement only its size.
#include "tools/command_line/pictures.h"

#include "tools/command_line/shown_pages.h"
#include "tools/core/built_in_fonts.h"
#include "tools/core/file_names.h"
#include "tools/core/encoded_output.h"
#include "tools/core/svg_picture.h"
#include "tools/core/tool_error.h"
#include "tools/png/png_writer.h"
#include "tools/systems/font_file.h"
#include "tools/systems/input_file.h"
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
        options.cell_width = it->second == "9" ? 9 : 8;
    }
    options.bit7 = chosen_bit7(a);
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

PictureMaker::PictureMaker(PictureOptions options, std::optional<std::string> font_path, unsigned code_page,
                           std::string file)
    : options_(options),
      font_path_(std::move(font_path)),
      font_(font_path_ ? nullptr : &needed_built_in_font(code_page, "give one with --font")),
      glyphs_(code_page_text(code_page)),
      file_(std::move(file)) {}

Bytes PictureMaker::picture_of(const ShownImage& image) {
    if (!font_) font_ = &font_read_.emplace(read_font_file(*font_path_));
    tell_notes(image);
    const RasterOptions raster{options_.cell_width, bit7_meaning(options_.bit7, image.ice_colours)};
    const PageArea area = drawn_area(image, options_.crop);
    if (options_.form == PictureForm::svg) {
        const std::string svg = svg_of(image.page, *font_, raster, area, options_.enlargement, glyphs_);
        return Bytes(svg.begin(), svg.end());
    }
    const PictureSize drawn_size{area.columns() * options_.cell_width, area.rows() * glyph_rows};
    const PictureSize size = enlarged_size(drawn_size, options_.cell_width, options_.enlargement);
    if (uint64_t(size.width) * size.height > most_picture_pixels) {
        input_error("the picture of " + input_name(file_) + " would be " + std::to_string(size.width) + " x " +
                    std::to_string(size.height) + " pixels, more than " + std::to_string(most_picture_pixels) +
                    ": give a smaller --scale");
    }
    const Raster drawn = draw_page(image.page, *font_, raster, area);
    return png_of(enlarged(drawn, options_.cell_width, options_.enlargement));
}
