// The web page's way into the core: the page's script hands over each opened file's bytes,
// which stay in the module's memory, and asks for its listing and for each image drawn or
// encoded when it is wanted. The functions are C's, so that the script calls them by name;
// a failure returns null and leaves its message for last_error.
#include <emscripten/emscripten.h>

#include <memory>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "tools/core/built_in_fonts.h"
#include "tools/core/encoded_output.h"
#include "tools/core/input_kinds.h"
#include "tools/core/screen_raster.h"
#include "tools/core/tool_error.h"

namespace {

constexpr unsigned rgba_bytes = 4;
constexpr uint8_t opaque = 0xFF;

struct OpenedFile {
    Bytes bytes;
    std::string name;
    InputChoice choice;
    // Where each image of the listing starts in the file: a CMP file's images follow
    // one another, every other kind holds one image from its start.
    std::vector<size_t> image_offsets;
    std::string listing_text;
};

struct Picture {
    Raster raster;
    std::vector<uint8_t> rgba;
};

std::string last_error_message;
Picture picture;
Bytes encoded;
std::string font_code_pages_text;

// Runs `work`; a ToolError becomes the last error and the result null.
template <typename Work>
auto reporting_errors(Work work) -> decltype(work()) {
    try {
        return work();
    } catch (const ToolError& error) {
        last_error_message = error.message;
        return nullptr;
    }
}

// Image `index` (from 0) of the listing, read from where it starts.
ShownImage listed_image(const OpenedFile& file, unsigned index) {
    if (index >= file.image_offsets.size()) input_error("there is no image " + std::to_string(index + 1));
    const size_t offset = file.image_offsets[index];
    MemorySource source(file.bytes.data() + offset, file.bytes.size() - offset, file.name);
    return decode_input_file(source, file.choice, 1);
}

// One line of the listing: the caption, a tab and the damage (empty for a sound image).
std::string listing_line(unsigned number, const ListedImage& image) {
    const std::string caption = image.block_known ? image_caption(number, image.block) : "Image " + std::to_string(number);
    return caption + "\t" + image.damage + "\n";
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* last_error() { return last_error_message.c_str(); }

// A file of `size` bytes, for the script to write its bytes into (file_bytes) and then
// list it; freed by close_file. Null when the module's memory cannot grow to hold it.
EMSCRIPTEN_KEEPALIVE OpenedFile* open_file(size_t size) {
    try {
        auto file = std::make_unique<OpenedFile>();
        file->bytes.resize(size);
        return file.release();
    } catch (const std::exception&) {  // bad_alloc, or length_error past the largest size
        last_error_message = "it is larger than this page's memory can hold";
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE uint8_t* file_bytes(OpenedFile* file) { return file->bytes.data(); }

EMSCRIPTEN_KEEPALIVE void close_file(OpenedFile* file) { delete file; }

// Lists the file as `info` does, reading it as `format` ("", "ans" or "asc") gives, under
// `name`, whose extension may tell its kind: the kind's description on the first line,
// then a line per image (listing_line). Null when the file is none of the kinds.
EMSCRIPTEN_KEEPALIVE const char* list_file(OpenedFile* file, const char* name, const char* format) {
    return reporting_errors([&]() -> const char* {
        file->name = name;
        file->choice = InputChoice(format);
        MemorySource source(file->bytes.data(), file->bytes.size(), file->name);
        const ImageListing listing = list_input_images(source, file->choice);
        file->listing_text = std::string(kind_description(listing.kind)) + "\n";
        file->image_offsets.clear();
        size_t offset = 0;
        for (const ListedImage& image : listing.images) {
            file->image_offsets.push_back(listing.kind == InputKind::cmp ? offset : 0);
            offset += image.stored_bytes;
            file->listing_text += listing_line(unsigned(file->image_offsets.size()), image);
        }
        return file->listing_text.c_str();
    });
}

// The code pages that the page may draw in, those with a built-in font: "437 850 ...".
EMSCRIPTEN_KEEPALIVE const char* font_code_pages() {
    font_code_pages_text.clear();
    for (const unsigned code_page : built_in_font_code_page_numbers()) {
        font_code_pages_text += (font_code_pages_text.empty() ? "" : " ") + std::to_string(code_page);
    }
    return font_code_pages_text.c_str();
}

// Draws image `index` as `render` does: its whole page, or its block alone when `crop`
// (--crop), in cells `cell_width` pixels wide (8 or 9), bit 7 brightening the background
// when `ice`, else as the file asks, in the built-in font of `code_page` (--codepage):
// its colour numbers and the same as RGBA pixels.
EMSCRIPTEN_KEEPALIVE const Picture* draw_image(const OpenedFile* file, unsigned index, unsigned cell_width, bool ice,
                                               bool crop, unsigned code_page) {
    return reporting_errors([&]() -> const Picture* {
        const Font& font = needed_built_in_font(code_page, "choose another code page");
        const ShownImage image = listed_image(*file, index);
        const std::optional<AttributeBit7> chosen =
            ice ? std::optional<AttributeBit7>(AttributeBit7::bright_background) : std::nullopt;
        const RasterOptions options{cell_width, bit7_meaning(chosen, image.ice_colours)};
        picture.raster = draw_page(image.page, font, options, drawn_area(image, crop));
        picture.rgba.resize(picture.raster.pixels.size() * rgba_bytes);
        uint8_t* out = picture.rgba.data();
        for (const uint8_t colour : picture.raster.pixels) {
            const Rgb& rgb = vga_palette[colour];
            *out++ = rgb.red;
            *out++ = rgb.green;
            *out++ = rgb.blue;
            *out++ = opaque;
        }
        return &picture;
    });
}

EMSCRIPTEN_KEEPALIVE unsigned picture_width(const Picture* p) { return p->raster.width; }
EMSCRIPTEN_KEEPALIVE unsigned picture_height(const Picture* p) { return p->raster.height; }
EMSCRIPTEN_KEEPALIVE const uint8_t* picture_colours(const Picture* p) { return p->raster.pixels.data(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* picture_rgba(const Picture* p) { return p->rgba.data(); }

// The 16 colours' red, green and blue, in colour-number order.
EMSCRIPTEN_KEEPALIVE const Rgb* palette() {
    static_assert(sizeof(Rgb) == 3, "the palette is read as 48 bytes");
    return vga_palette.data();
}

// Image `index` in `format` ("ans" or "asc"), as `encode --input FILE --image N` gives
// it: its block where it is shown, of a page its first screen. Its length is
// encoded_size().
EMSCRIPTEN_KEEPALIVE const uint8_t* encode_image(const OpenedFile* file, unsigned index, const char* format) {
    return reporting_errors([&]() -> const uint8_t* {
        const Format form = parse_format(format);
        const ShownImage image = listed_image(*file, index);
        load_snap_block(first_screen(image.page), on_the_screen(image.block));
        encoded = encode_block(form);
        return encoded.data();
    });
}

EMSCRIPTEN_KEEPALIVE size_t encoded_size() { return encoded.size(); }

}  // extern "C"
