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

    // Reads the next image's bytes: false at the end of the file. A compressed image whose
    // header is damaged or cut short is an input error: the images after it cannot be found.
    bool read_next();

    // Of the image read: where its header puts its block, and its bytes in the file.
    ShownBlock block() const;
    size_t stored_bytes() const { return bytes_.size(); }

    // The screen that showing the image read on a blank screen leaves; an input error
    // when its block does not fit or its stream does not decode to its block.
    Screen show() const;
    ShownImage shown() const;

private:
    ByteSource& source_;
    ImageFileKind kind_;
    Bytes bytes_;
    unsigned number_ = 0;
};

// Image `image_number` (from 1) of the file. Reads no more of it than that image needs,
// and decodes no image before it: they are found by their lengths.
ShownImage decode_image_file(ByteSource& source, unsigned image_number,
                             const std::string& format_option = "--format");

// Gives `show` every image of the file in file order. Reads one image at a time; throws
// as decode_image_file does at the first that fails.
void decode_every_image(ByteSource& source, const std::function<void(const ShownImage&)>& show,
                        const std::string& format_option = "--format");
