// Reading compressed screen files and self-display files back into screens.
#pragma once
#include "tools/output_file.h"
#include "tools/screen_file.h"

// The screen that showing image `image_number` (from 1) of `file` would leave on
// a blank screen. Throws an input error when the file cannot be decoded.
Screen decode_image(const Bytes& file, unsigned image_number);
