// Reading the images of a compressed screen file one after another, each into the
// stream area and expanded into the work buffer, so no read goes past a fixed buffer;
// an image before the one wanted is passed over by its data length, unexpanded.
#pragma once
#include <stdint.h>

struct CompressedImage {
    uint8_t row;  // the place the image was saved for
    uint8_t column;
    uint8_t width;
    uint8_t height;
    const uint8_t* planes;  // the character plane, then the attribute plane
};

enum class ImageRead : uint8_t {
    read,            // the image is in `image`
    no_more_images,  // the file ended where the next image would begin
    not_compressed,  // the first image has no compressed screen signature
    damaged,         // a header out of range, a file cut short, or a stream that does not decode
    unreadable,      // DOS refused the read
};

struct ImageFile {
    uint16_t handle;
    uint32_t images_read;  // read or passed over: no file that DOS can hold has so many that it wraps
};

// Opens `path` for reading; false when DOS cannot open it.
bool open_image_file(const char* path, ImageFile& file);
void close_image_file(const ImageFile& file);

// Reads the next image; after any other result than `read` nothing more can be read.
ImageRead read_next_image(ImageFile& file, CompressedImage& image);

// Passes over the next image, `read` when its header and its stream are whole; whether
// its stream decodes, and whether its block fits the screen, is not looked at.
ImageRead skip_image(ImageFile& file);
