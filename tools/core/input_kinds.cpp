// Choosing the reader of an input file: by --format, else by the name's extension, else by its content.
#include "tools/input_kinds.h"

#include <algorithm>
#include <cctype>

#include "tools/ansi_reader.h"
#include "tools/ascii_reader.h"
#include "tools/image_decoder.h"
#include "tools/input_file.h"
#include "tools/tool_error.h"

namespace {

// The longest ANS or ASC file read; a longer one is refused rather than read whole.
constexpr size_t longest_text_file = size_t(1) << 20;

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return char(std::tolower(uint8_t(c))); });
    return text;
}

bool has_extension(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() && lower_case(path.substr(path.size() - extension.size())) == extension;
}

// The text kind that --format or the name gives, or the CMP kind when the content is to tell.
InputKind chosen_kind(const InputChoice& input) {
    const std::string format = lower_case(input.format);
    if (format == "ans") return InputKind::ans;
    if (format == "asc") return InputKind::asc;
    if (!format.empty()) usage_error(input.format_option + " takes ans or asc, not " + input.format);
    if (has_extension(input.path, ".ans")) return InputKind::ans;
    if (has_extension(input.path, ".asc")) return InputKind::asc;
    return InputKind::cmp;
}

// "ANSI" or "ASCII", for messages.
std::string text_kind_name(InputKind kind) { return kind == InputKind::ans ? "ANSI" : "ASCII"; }

ShownImage read_text_file(const std::string& path, InputKind kind) {
    // One byte more than the longest file tells a longer one without reading all of it.
    const Bytes bytes = InputFile(path, exit_usage).read_at_most(longest_text_file + 1);
    if (bytes.size() > longest_text_file) {
        input_error("the " + text_kind_name(kind) + " file " + input_name(path) +
                    " is longer than " + std::to_string(longest_text_file) + " bytes");
    }
    return {kind == InputKind::ans ? interpret_ansi(bytes) : interpret_ascii(bytes), whole_screen_block, bytes.size()};
}

InputKind kind_of(ImageFileKind kind) {
    switch (kind) {
        case ImageFileKind::compressed: return InputKind::cmp;
        case ImageFileKind::self_display: return InputKind::com;
        case ImageFileKind::screen: break;
    }
    return InputKind::screen;
}

}  // namespace

const char* kind_name(InputKind kind) {
    switch (kind) {
        case InputKind::cmp: return "cmp";
        case InputKind::com: return "com";
        case InputKind::ans: return "ans";
        case InputKind::asc: return "asc";
        case InputKind::screen: break;
    }
    return "screen";
}

ShownImage decode_input_file(const InputChoice& input, unsigned image_number) {
    const InputKind kind = chosen_kind(input);
    if (kind == InputKind::cmp) return decode_image_file(input.path, image_number);
    if (image_number != 1) {
        input_error("an " + text_kind_name(kind) + " file holds one screen, not image " + std::to_string(image_number));
    }
    return read_text_file(input.path, kind);
}

void decode_every_input_image(const InputChoice& input, const std::function<void(const ShownImage&)>& show) {
    const InputKind kind = chosen_kind(input);
    if (kind == InputKind::cmp) {
        decode_every_image(input.path, show);
    } else {
        show(read_text_file(input.path, kind));
    }
}

InputKind list_input_images(const InputChoice& input, const std::function<void(const ListedImage&)>& list) {
    const InputKind chosen = chosen_kind(input);
    if (chosen != InputKind::cmp) {
        try {
            const ShownImage image = read_text_file(input.path, chosen);
            list({image.block, true, image.stored_bytes, ""});
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            list({whole_screen_block, false, 0, error.message});
        }
        return chosen;
    }
    ImageFile file(input.path);
    for (;;) {
        try {
            if (!file.read_next()) break;
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            list({whole_screen_block, false, file.stored_bytes(), error.message});
            break;
        }
        try {
            file.show();
            list({file.block(), true, file.stored_bytes(), ""});
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            list({file.block(), true, file.stored_bytes(), error.message});
        }
    }
    return kind_of(file.kind());
}
