// Reading compressed screen files, self-display files and screen files into screens: the
// one way in for every command that shows a file.
#pragma once
#include <functional>
#include <string>

#include "tools/core/byte_source.h"
#include "tools/core/shown_image.h"

enum class ImageFileKind { compressed, self_display, screen };

// A file of images read one image at a time. A file of 4,000 bytes that is neither a
// compressed file (no FFh FDh first) nor a self-display file is a screen file, its one
// image itself.
class ImageFile {
public:
    // Tells the kind of the file that `source` reads: one of none of the kinds is an
    // input error, whose message names `format_option` as the way to read it as text.
    explicit ImageFile(ByteSource& source, const std::string& format_option = "--format");

    ImageFileKind kind() const { return kind_; }

    // Reads the next image's bytes: false at the end of the file, which 1Ah bytes after
    // the last image, a transfer's padding, also are. A compressed image whose header is
    // damaged or cut short is an input error saying what is wrong: the images after it
    // cannot be found.
    bool read_next();

    // The images read so far, the last of them the image read; the 1Ah bytes of padding
    // found after the last image.
    unsigned number() const { return number_; }
    size_t padding_bytes() const { return padding_bytes_; }

    // Of the image read: where its header puts its block, and its bytes in the file.
    ShownBlock block() const;
    size_t stored_bytes() const { return bytes_.size(); }

    // The screen that showing the image read on a blank screen leaves; an input error
    // saying what is wrong when its block does not fit or its stream does not decode to
    // its block.
    Screen show() const;
    ShownImage shown() const;

private:
    ByteSource& source_;
    ImageFileKind kind_;
    Bytes bytes_;
    unsigned number_ = 0;
    size_t padding_bytes_ = 0;
};

// How a message names a damaged image: "NAME: image N: what is wrong".
std::string damaged_image_message(const std::string& name, unsigned number, const std::string& damage);

// Image `image_number` (from 1) of the file. Reads no more of it than that image needs,
// and decodes no image before it: they are found by their lengths.
ShownImage decode_image_file(ByteSource& source, unsigned image_number,
                             const std::string& format_option = "--format");

// Gives `show` every image of the file that decodes, in file order with its number, and
// `damaged` the number of each that does not with what is wrong with it. Reads one image
// at a time; an image whose header is damaged is the last, since the images after it
// cannot be found. A file of none of the kinds is an input error.
void decode_every_image(ByteSource& source, const std::function<void(unsigned, const ShownImage&)>& show,
                        const std::function<void(unsigned, const std::string&)>& damaged,
                        const std::string& format_option = "--format");
