// Choosing the reader of an input file: by --format, else by the name's extension, else by its content.
#include "tools/input_kinds.h"

#include <algorithm>
#include <cctype>

#include "tools/ansi_reader.h"
#include "tools/image_decoder.h"
#include "tools/tool_error.h"

namespace {

constexpr char ansi_extension[] = ".ans";

bool has_ansi_extension(const std::string& path) {
    const std::string extension = ansi_extension;
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - long(extension.size()),
                      [](char wanted, char given) { return wanted == std::tolower(uint8_t(given)); });
}

// Whether the file is read as ANS; a `format` other than "ans" or none is a usage error.
bool is_ansi_input(const std::string& path, const std::string& format) {
    if (!format.empty() && format != ansi_format) usage_error("--format takes " + std::string(ansi_format) + ", not " + format);
    return !format.empty() || has_ansi_extension(path);
}

}  // namespace

Screen decode_input_file(const std::string& path, const std::string& format, unsigned image_number) {
    if (!is_ansi_input(path, format)) return decode_image_file(path, image_number);
    if (image_number != 1) input_error("an ANSI file holds one screen, not image " + std::to_string(image_number));
    return read_ansi_file(path);
}

void decode_every_input_screen(const std::string& path, const std::string& format,
                               const std::function<void(const Screen&)>& show) {
    if (is_ansi_input(path, format)) {
        show(read_ansi_file(path));
    } else {
        decode_every_image(path, show);
    }
}
