// PSF1: a 4-byte header (36h 04h, mode, bytes per glyph), then the glyphs; a Unicode
// table may follow, which the screen's code page makes needless here.
#include "tools/core/psf_font.h"

#include "tools/core/tool_error.h"

namespace {

constexpr uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr size_t psf1_header_bytes = 4;

}  // namespace

Font read_psf_font(ByteSource& source) {
    const std::string& name = source.name();
    uint8_t header[psf1_header_bytes];
    if (source.read(header, sizeof header) != sizeof header || header[0] != psf1_magic[0] ||
        header[1] != psf1_magic[1]) {
        input_error("font " + name + " is not a PSF1 font");
    }
    if (header[3] != glyph_rows) {
        input_error("font " + name + " has glyphs of " + std::to_string(header[3]) + " rows, not " +
                    std::to_string(glyph_rows));
    }
    Font font;
    static_assert(sizeof font == glyph_count * glyph_rows, "a font's glyphs are its bytes");
    if (source.read(reinterpret_cast<uint8_t*>(&font), sizeof font) != sizeof font) {
        input_error("font " + name + " ends before its " + std::to_string(glyph_count) + "th glyph");
    }
    return font;
}
