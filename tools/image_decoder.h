// Reading compressed screen files, self-display files and screen files into screens: the
// one way in for every command that shows a file.
#pragma once
#include <functional>
#include <string>

#include "tools/screen_file.h"

// The screen that showing image `image_number` (from 1) of the file at `path` would
// leave on a blank screen; a file of 4,000 bytes that is neither a compressed file (no
// FFh FDh first) nor a self-display file is a screen file, image 1 itself. Reads no more
// of the file than that image needs; throws an input error when it cannot be decoded.
Screen decode_image_file(const std::string& path, unsigned image_number);

// Gives `show` every image of the file at `path` in file order, each the screen that
// showing it on a blank screen leaves: all of a compressed file's, the one of any other.
// Reads one image at a time; throws as decode_image_file does at the first that fails.
void decode_every_image(const std::string& path, const std::function<void(const Screen&)>& show);
