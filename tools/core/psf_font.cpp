// PSF1: a 4-byte header (36h 04h, mode, bytes per glyph), then the glyphs; a Unicode
// table may follow, which the screen's code page makes needless here.
#include "tools/psf_font.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "tools/input_file.h"
#include "tools/native_files.h"
#include "tools/tool_error.h"

namespace {

constexpr uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr size_t psf1_header_bytes = 4;

// gzread reads a file that is not gzipped as it stands.
class FontFile {
public:
    explicit FontFile(const std::string& path) : path_(input_name(path)) {
        // gzclose closes what it was given: standard input is read through a copy.
        const int fd = path == standard_input_name ? ::dup(STDIN_FILENO) : open_native(path, O_RDONLY);
        file_ = fd < 0 ? nullptr : gzdopen(fd, "rb");
        if (!file_) {
            const int failure = errno;
            if (fd >= 0) ::close(fd);
            errno = failure;
            throw ToolError{exit_usage, "cannot read font " + path_ + ": " + std::strerror(errno)};
        }
    }
    ~FontFile() { gzclose(file_); }
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    // Reads up to `count` bytes; fewer only at the end of the file.
    size_t read(void* into, size_t count) {
        const int got = gzread(file_, into, unsigned(count));
        if (got < 0) {
            int zlib_error;
            const char* message = gzerror(file_, &zlib_error);
            if (zlib_error == Z_ERRNO) {
                throw ToolError{exit_usage, "cannot read font " + path_ + ": " + std::strerror(errno)};
            }
            // zlib's message begins with the file's name.
            input_error(std::string("damaged font ") + message);
        }
        return size_t(got);
    }

private:
    std::string path_;
    gzFile file_ = nullptr;
};

}  // namespace

Font read_psf_font(const std::string& path) {
    FontFile file(path);
    const std::string name = input_name(path);
    uint8_t header[psf1_header_bytes];
    if (file.read(header, sizeof header) != sizeof header || header[0] != psf1_magic[0] ||
        header[1] != psf1_magic[1]) {
        input_error("font " + name + " is not a PSF1 font");
    }
    if (header[3] != glyph_rows) {
        input_error("font " + name + " has glyphs of " + std::to_string(header[3]) + " rows, not " +
                    std::to_string(glyph_rows));
    }
    Font font;
    if (file.read(font.data(), sizeof font) != sizeof font) {
        input_error("font " + name + " ends before its " + std::to_string(glyph_count) + "th glyph");
    }
    return font;
}
