// libpng reports a failure by longjmp to png_jmpbuf: the frames between hold no C++
// objects, and the error's text is kept for the tool's one-line message.
#include "tools/png_writer.h"

#include <png.h>

#include <string>

#include "tools/tool_error.h"

namespace {

// Builds a PNG in memory: png_of gives libpng pointers to the raster's rows, and libpng hands the
// encoded bytes to append_to_bytes, which adds them to the result. On a failure keep_error_text
// stores the message in png_of's string and jumps back to its setjmp, where the structures are
// freed and the error is raised.
constexpr int palette_bit_depth = 8;
constexpr int fastest_level = 1;

void append_to_bytes(png_structp png, png_bytep data, size_t length) {
    Bytes& out = *static_cast<Bytes*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + length);
}

void no_flush(png_structp) {}

void keep_error_text(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

}  // namespace

Bytes png_of(const Raster& raster) {
    Bytes out;
    std::string error;
    std::vector<png_bytep> rows(raster.height);
    for (unsigned y = 0; y < raster.height; ++y) {
        // Rows are not copied: with a width of 640, row 2 begins at pixel 1280. The cast is there
        // because libpng's row pointers are not const.
        rows[y] = const_cast<png_bytep>(raster.pixels.data() + size_t(y) * raster.width);
    }
    png_color palette[vga_colour_count];
    for (unsigned i = 0; i < vga_colour_count; ++i) {
        palette[i] = {vga_palette[i].red, vga_palette[i].green, vga_palette[i].blue};
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, keep_error_text, ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info, which a null png also gives, is tested first because png_jmpbuf needs a valid
    // png. Both pointers are set before setjmp and left alone until the writing is done, so they
    // still hold after a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        input_error("cannot make the PNG: " + (error.empty() ? std::string("out of memory") : error));
    }
    png_set_write_fn(png, &out, append_to_bytes, no_flush);
    png_set_IHDR(png, info, raster.width, raster.height, palette_bit_depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, vga_colour_count);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, fastest_level);
    // The raster holds colour numbers below 16 only: libpng need not check each pixel.
    png_set_check_for_invalid_index(png, -1);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
