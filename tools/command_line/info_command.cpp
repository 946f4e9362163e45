// The listing is made whole before it is written: a damaged image ends it with exit code
// 1 after the images that could be listed.
#include "tools/command_line/info_command.h"

#include <cstdio>

#include "tools/command_line/command_arguments.h"
#include "tools/command_line/input_argument.h"
#include "tools/core/tool_error.h"
#include "tools/core/utf8_text.h"
#include "tools/systems/input_file.h"
#include "tools/systems/output_file.h"

// Lists the images of an input as a table or as one JSON document. info parses the options, has
// the input listed, and gives the whole ImageListing to as_text or as_json, each of which returns
// the complete output as one string. That string is written before damage is reported, so the
// listing is out even when the command ends in an error. Both forms number the images from 1 in
// the listing's order.
const char info_usage[] =
    "usage: panoclip info FILE [--format ans|asc] [--json]\n"
    "\n"
    "Says what FILE is (a CMP, self-display COM, ANS, ASC or screen file) and lists\n"
    "its images: each one's number, its block (TOP,LEFT,BOTTOM,RIGHT as --block takes\n"
    "it), where it is shown again and its size in the file. A damaged image is named\n"
    "so, and the listing goes on as far as the lengths allow (exit code 1). 1Ah\n"
    "bytes after a CMP file's last image are its padding, counted after the list.\n"
    "  --format F   read FILE as an ANS or ASC file whatever its name\n"
    "  --json       the same as one JSON document\n";

namespace {

// `text` in a column `width` wide, on its left or its right.
std::string padded(const std::string& text, size_t width, bool on_the_left) {
    // The size test guards an unsigned subtraction: "12" in a width of 5 gets 3 blanks, while a
    // text wider than its column gets none and is kept whole, pushing the rest of its row to the
    // right.
    const std::string blanks(text.size() < width ? width - text.size() : 0, ' ');
    return on_the_left ? text + blanks : blanks + text;
}

// The widths 5, 12, 7 and 6 with two blanks between them make 36 columns, the length of the fixed
// heading, so that sizes end under the last letter of "bytes". A change of a width needs the same
// change in the heading.
std::string as_text(const std::string& name, const ImageListing& listing) {
    const size_t count = listing.images.size();
    std::string out = name + ": " + kind_description(listing.kind) + ", " + std::to_string(count) +
                      (count == 1 ? " image\n" : " images\n") + "image  block         at        bytes\n";
    unsigned number = 0;
    for (const ListedImage& image : listing.images) {
        const std::string unknown = "?";
        // An image whose corners are not known shows "?" in both places, and its size is printed
        // all the same.
        out += padded(std::to_string(++number), 5, false) + "  " +
               padded(image.block_known ? corners_text(image.block) : unknown, 12, true) + "  " +
               padded(image.block_known ? place_text(image.block) : unknown, 7, true) + "  " +
               padded(std::to_string(image.stored_bytes), 6, false);
        out += image.damage.empty() ? "\n" : "  damaged: " + image.damage + "\n";
    }
    if (listing.padding_bytes) out += "then " + std::to_string(listing.padding_bytes) + " bytes of 1Ah padding\n";
    return out;
}

// Text that is not UTF-8 (a file's name in a message) has its stray bytes as U+FFFD,
// so that the document is always UTF-8, as JSON must be.
std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (const char c : well_formed_utf8(text)) {
        // JSON asks for escapes of the quote, the backslash and bytes below 20h; the bytes of
        // longer UTF-8 sequences pass as they are. The cast in the second test matters where char
        // is signed: C3h would otherwise be negative and count as below 20h.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (uint8_t(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(uint8_t(c)));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string as_json(const ImageListing& listing) {
    std::string out = std::string("{\"kind\": \"") + kind_name(listing.kind) + "\", \"images\": [";
    unsigned number = 0;
    for (const ListedImage& image : listing.images) {
        const ShownBlock& b = image.block;
        // `number` is still 0 at the first image alone, so commas fall between the entries. It is
        // raised in the next statement, which must stay after this one.
        out += number ? ", " : "";
        out += "{\"number\": " + std::to_string(++number);
        out += image.block_known ? ", \"block\": [" + std::to_string(b.top) + ", " + std::to_string(b.left) + ", " +
                                       std::to_string(b.bottom) + ", " + std::to_string(b.right) + "], \"at\": [" +
                                       std::to_string(b.top) + ", " + std::to_string(b.left) + "]"
                                 : ", \"block\": null, \"at\": null";
        out += ", \"bytes\": " + std::to_string(image.stored_bytes) + ", \"damaged\": ";
        out += image.damage.empty() ? "false}" : "true, \"damage\": " + json_string(image.damage) + "}";
    }
    out += "]";
    // The key is there for a CMP file even when the count is 0, and for no other kind, so a reader
    // of the JSON must not expect it everywhere. The table instead shows padding whenever there is
    // some.
    if (listing.kind == InputKind::cmp) out += ", \"padding\": " + std::to_string(listing.padding_bytes);
    return out + "}\n";
}

}  // namespace

int info(const std::vector<std::string>& args) {
    const Arguments a = parse_arguments(args, {"--format"}, {"--json"});
    const InputArgument input{one_file(a, "info"), value_or_empty(a, "--format")};
    const ImageListing listing = list_images_of(input);
    write_standard_output(a.has("--json") ? as_json(listing) : as_text(input_name(input.path), listing));
    if (listing.damaged) {
        input_error(input_name(input.path) + ": " + std::to_string(listing.damaged) +
                    (listing.damaged == 1 ? " damaged image" : " damaged images"));
    }
    return 0;
}
