// Where UNVEIL draws an image: the row and column of its top-left cell and the video page.
#pragma once
#include <stdint.h>

#include "console/platform.h"
#include "unveil/command_line.h"
#include "unveil/image_file.h"

struct ImagePlace {
    uint8_t row;
    uint8_t column;
    uint16_t video_base;
};

// The saved place unless the request gives a row or column, and the active page (0 in
// mode 7) unless it gives a page. Returns nullptr, or the problem: the screen not in an
// 80-column text mode, a page above 3 or any page in mode 7, or a block that would not
// lie wholly on the screen.
const char* choose_place(const UnveilRequest& request, const CompressedImage& image, pc::VideoMode video,
                         ImagePlace& place);

// Draws the image's cells at the place, and nothing else.
void draw_image(const CompressedImage& image, const ImagePlace& place);
