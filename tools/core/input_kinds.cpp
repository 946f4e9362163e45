// Choosing the reader of an input file: by --format, else by the name's extension, else by its content.
#include "tools/core/input_kinds.h"

#include "tools/core/ansi_reader.h"
#include "tools/core/ascii_reader.h"
#include "tools/core/file_names.h"
#include "tools/core/image_decoder.h"
#include "tools/core/sauce_record.h"
#include "tools/core/tool_error.h"

namespace {

// The longest ANS or ASC file read; a longer one is refused rather than read whole.
constexpr size_t longest_text_file = size_t(1) << 20;

// "ANSI" or "ASCII", for messages.
std::string text_kind_name(InputKind kind) { return kind == InputKind::ans ? "ANSI" : "ASCII"; }

// Expects `kind` to be ans or asc, since everything but ans goes to the ASCII interpreter. A file
// that is too long is an input error, but a page that is too wide or too tall is still shown, with
// a note that tells of the cut.
ShownImage read_text_file(ByteSource& source, InputKind kind) {
    // One byte more than the longest file tells a longer one without reading all of it.
    const Bytes bytes = read_at_most(source, longest_text_file + 1);
    // A file of exactly 1,048,576 bytes passes; the extra byte asked for above makes a longer one
    // show as 1,048,577.
    if (bytes.size() > longest_text_file) {
        input_error("the " + text_kind_name(kind) + " file " + source.name() +
                    " is longer than " + std::to_string(longest_text_file) + " bytes");
    }
    // The page is as wide as the file's SAUCE record says, the widest page at most.
    const SauceRecord sauce = read_sauce_record(bytes);
    // A width of 0 stands for no width given and takes the screen's own.
    const unsigned columns = sauce.width == 0 ? screen_columns : std::min(sauce.width, widest_page);
    // Only the first `text_length` bytes are interpreted, while the image's stored size below
    // counts the whole file.
    TextPage text = (kind == InputKind::ans ? interpret_ansi : interpret_ascii)(bytes.data(), sauce.text_length, columns);
    // Corners are inclusive: 30 rows of 80 columns end at row 29, column 79. The row count is
    // taken here because the next line moves the page away.
    const ShownBlock page_block = {0, 0, text.page.rows - 1, columns - 1};
    ShownImage image{std::move(text.page), page_block, bytes.size(), sauce.ice_colours, {}};
    if (sauce.width > widest_page) {
        image.notes.push_back(source.name() + ": its SAUCE record gives " + std::to_string(sauce.width) +
                              " columns; the first " + std::to_string(widest_page) + " are shown");
    }
    if (text.rows_cut) {
        image.notes.push_back(source.name() + " runs on past " + std::to_string(most_page_rows) +
                              " rows; the first " + std::to_string(most_page_rows) + " are shown");
    }
    return image;
}

// Never gives ans or asc, which are chosen by format or name before an ImageFile is made.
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

const char* kind_description(InputKind kind) {
    switch (kind) {
        case InputKind::cmp: return "CMP file";
        case InputKind::com: return "self-display COM file";
        case InputKind::ans: return "ANS file";
        case InputKind::asc: return "ASC file";
        case InputKind::screen: break;
    }
    return "screen file";
}

// An empty format leaves `format_kind_` unset, which hands the choice to chosen_kind(). The
// comparison ignores case, but the message quotes the format as it was given.
InputChoice::InputChoice(const std::string& format, const std::string& format_option) : format_option_(format_option) {
    const std::string name = lower_case(format);
    if (name == "ans") {
        format_kind_ = InputKind::ans;
    } else if (name == "asc") {
        format_kind_ = InputKind::asc;
    } else if (!name.empty()) {
        usage_error(format_option + " takes ans or asc, not " + format);
    }
}

// The format outranks the name: asc given for PAGE.ANS reads it as ASCII. A result of cmp only
// means that ImageFile is to look at the content, which may turn out to be a self-display or
// screen file.
InputKind InputChoice::chosen_kind(const std::string& name) const {
    if (format_kind_) return *format_kind_;
    if (has_extension(name, ".ans")) return InputKind::ans;
    if (has_extension(name, ".asc")) return InputKind::asc;
    return InputKind::cmp;
}

ShownImage decode_input_file(ByteSource& source, const InputChoice& choice, unsigned image_number) {
    const InputKind kind = choice.chosen_kind(source.name());
    if (kind == InputKind::cmp) return decode_image_file(source, image_number, choice.format_option());
    // Checked before anything is read; for the other kinds decode_image_file makes its own check
    // of the number.
    if (image_number != 1) {
        input_error("an " + text_kind_name(kind) + " file holds one screen, not image " + std::to_string(image_number));
    }
    return read_text_file(source, kind);
}

void decode_every_input_image(ByteSource& source, const InputChoice& choice,
                              const std::function<void(unsigned, const ShownImage&)>& show,
                              const std::function<void(unsigned, const std::string&)>& damaged) {
    const InputKind kind = choice.chosen_kind(source.name());
    if (kind == InputKind::cmp) {
        decode_every_image(source, show, damaged, choice.format_option());
    } else {
        // An input error from the text reader passes to the caller; `damaged` is not called for a
        // text file.
        show(1, read_text_file(source, kind));
    }
}

ImageListing list_input_images(ByteSource& source, const InputChoice& choice) {
    ImageListing listing{choice.chosen_kind(source.name()), {}};
    const auto list = [&](const ListedImage& image) {
        // An empty damage text marks an image that decodes, so every damaged entry must carry a
        // message to be counted.
        listing.images.push_back(image);
        if (!image.damage.empty()) ++listing.damaged;
    };
    if (listing.kind != InputKind::cmp) {
        try {
            const ShownImage image = read_text_file(source, listing.kind);
            list({image.block, true, image.stored_bytes, ""});
        } catch (const ToolError& error) {
            // Only undecodable input becomes an entry in the listing; other errors end the
            // command's listing and pass to the caller.
            if (error.exit_code != exit_undecodable) throw;
            list({whole_screen_block, false, 0, error.message});
        }
        return listing;
    }
    // Outside any try, so a file of none of the kinds is an error for the caller and not a listed
    // image.
    ImageFile file(source, choice.format_option());
    // Replaces the provisional cmp with the kind that the content showed.
    listing.kind = kind_of(file.kind());
    for (;;) {
        try {
            if (!file.read_next()) break;
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            // The header gives no usable place, so the whole screen stands in for the block, and
            // the size is what was read before the damage showed.
            list({whole_screen_block, false, file.stored_bytes(), error.message});
            break;
        }
        try {
            // Run only for the errors it throws; the screen itself is dropped.
            file.show();
            list({file.block(), true, file.stored_bytes(), ""});
        } catch (const ToolError& error) {
            if (error.exit_code != exit_undecodable) throw;
            // Here the header was read, so place and size are known and the loop goes on: three
            // images with a bad stream in the second list as three, one damaged.
            list({file.block(), true, file.stored_bytes(), error.message});
        }
    }
    // Read after the loop because the padding is counted by the read_next() that finds the end; it
    // stays 0 for self-display and screen files.
    listing.padding_bytes = file.padding_bytes();
    return listing;
}
