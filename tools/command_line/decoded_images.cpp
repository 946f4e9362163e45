// Each image is one record in the spool: a kind byte and the image's number, then the
// image's block, its bytes in the file, its page (its size, then its cells), whether it
// asks for iCE colours and its notes, or the text of its damage.
#include "tools/command_line/decoded_images.h"

#include <iostream>

#include "tools/core/image_decoder.h"
#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"

namespace {

// Decodes an input once into a spool and plays the images back as often as asked. The constructor
// of DecodedImages writes a record for each image that the decoder reports, and each reads the
// records back with the same fields in the same order and widths, so the two must be changed
// together. A record has no total length: a field read at the wrong width would shift all that
// follows. Damage is also told to DamagedImages, whose count decides at the command's end whether
// it fails.
enum RecordKind : uint8_t { shown_record, damaged_record };

// The lowest byte goes first: 1234h in 2 bytes is stored as 34h, 12h. Bits above the width are
// dropped, so `bytes` must be wide enough for the value, and at most 8.
void put_word(Bytes& record, uint64_t value, unsigned bytes) {
    for (unsigned i = 0; i < bytes; ++i) record.push_back(uint8_t(value >> 8 * i));
}

void put_text(Bytes& record, const std::string& text) {
    put_word(record, text.size(), 4);
    record.insert(record.end(), text.begin(), text.end());
}

Bytes take_bytes(ByteSource& spool, size_t count) {
    Bytes read = read_at_most(spool, count);
    if (read.size() != count) input_error("a temporary file of the tool ended early");
    return read;
}

uint64_t take_word(ByteSource& spool, unsigned bytes) {
    const Bytes read = take_bytes(spool, bytes);
    uint64_t value = 0;
    // The byte is widened before the shift, as an int could not be moved by the 32 bits and more
    // that an 8-byte field needs.
    for (unsigned i = 0; i < bytes; ++i) value |= uint64_t(read[i]) << 8 * i;
    return value;
}

std::string take_text(ByteSource& spool) {
    const Bytes text = take_bytes(spool, size_t(take_word(spool, 4)));
    return std::string(text.begin(), text.end());
}

}  // namespace

DamagedImages::DamagedImages(const InputArgument& input) : input_name_(input_name(input.path)) {}

void DamagedImages::tell(unsigned number, const std::string& damage) {
    std::cerr << "panoclip: " << damaged_image_message(input_name_, number, damage) << "\n";
    ++count_;
}

// Returns quietly when nothing is damaged; otherwise it leaves through input_error, so a command
// calls it after its last write.
void DamagedImages::end(unsigned shown) const {
    if (count_ == 0) return;
    input_error(input_name_ + ": " + std::to_string(count_) + (count_ == 1 ? " damaged image" : " damaged images") +
                (shown ? ", the others written" : ", and no other image"));
}

DecodedImages::DecodedImages(const InputArgument& input, DamagedImages& damaged) {
    decode_every_image_of(
        input,
        [&](unsigned number, const ShownImage& image) {
            Bytes record;
            put_word(record, shown_record, 1);
            put_word(record, number, 4);
            for (const unsigned corner : {image.block.top, image.block.left, image.block.bottom, image.block.right}) {
                put_word(record, corner, 4);
            }
            put_word(record, image.stored_bytes, 8);
            put_word(record, image.page.columns, 4);
            put_word(record, image.page.rows, 4);
            // The cells go in without a length: each works it out as columns * rows * cell_step,
            // so the page's size must be stored before them and agree with them.
            record.insert(record.end(), image.page.cells.begin(), image.page.cells.end());
            put_word(record, image.ice_colours, 1);
            put_word(record, image.notes.size(), 4);
            for (const std::string& note : image.notes) put_text(record, note);
            spool_.add(record);
            ++shown_;
        },
        [&](unsigned number, const std::string& damage) {
            damaged.tell(number, damage);
            Bytes record;
            put_word(record, damaged_record, 1);
            put_word(record, number, 4);
            put_text(record, damage);
            spool_.add(record);
            ++damaged_;
        });
}

void DecodedImages::each(
    const std::function<void(unsigned number, const ShownImage* image, const std::string& damage)>& take) {
    // Starting from the beginning each time is what lets a caller make several passes.
    spool_.rewind();
    for (unsigned left = count(); left > 0; --left) {
        const auto kind = RecordKind(take_word(spool_, 1));
        const auto number = unsigned(take_word(spool_, 4));
        if (kind == damaged_record) {
            take(number, nullptr, take_text(spool_));
            // A damaged record ends with its text, so the image fields below must not be read for
            // it.
            continue;
        }
        ShownImage image{};
        for (unsigned* corner : {&image.block.top, &image.block.left, &image.block.bottom, &image.block.right}) {
            *corner = unsigned(take_word(spool_, 4));
        }
        image.stored_bytes = size_t(take_word(spool_, 8));
        image.page.columns = unsigned(take_word(spool_, 4));
        image.page.rows = unsigned(take_word(spool_, 4));
        image.page.cells = take_bytes(spool_, size_t(image.page.columns) * image.page.rows * cell_step);
        image.ice_colours = take_word(spool_, 1) != 0;
        for (auto notes = take_word(spool_, 4); notes > 0; --notes) image.notes.push_back(take_text(spool_));
        // `image` ends with this turn of the loop: a taker that needs it longer must copy it.
        take(number, &image, "");
    }
}

void DecodedImages::each_shown(const std::function<void(unsigned number, const ShownImage& image)>& take) {
    each([&](unsigned number, const ShownImage* image, const std::string&) {
        // Damaged images are passed over but keep their numbers: with image 2 of 3 damaged, `take`
        // gets 1 and 3.
        if (image) take(number, *image);
    });
}
