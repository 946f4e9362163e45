// Reading compressed screen files and self-display files back into screens.
#pragma once
#include <string>

#include "tools/screen_file.h"

// The screen that showing image `image_number` (from 1) of the file at `path` would
// leave on a blank screen. Reads no more of the file than that image needs; throws an
// input error when it cannot be decoded.
Screen decode_image_file(const std::string& path, unsigned image_number);
