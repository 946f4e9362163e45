// The input kinds of the commands that show a file: CMP and self-display COM files, ANS files.
#pragma once
#include <functional>
#include <string>

#include "tools/screen_file.h"

// The value of --format that takes a file as ANS whatever its name.
inline constexpr char ansi_format[] = "ans";

// The screen that showing the file at `path` on a blank screen gives: image
// `image_number` (from 1) of a CMP file, a self-display file, or an ANS file. A name
// ending in .ANS in any case, or a `format` of "ans", makes it an ANS file; an empty
// `format` means --format was not given, and any other is a usage error.
Screen decode_input_file(const std::string& path, const std::string& format, unsigned image_number);

// Gives `show` every screen of the file, read as decode_input_file reads it: each image
// of a CMP file in file order, the one screen of any other.
void decode_every_input_screen(const std::string& path, const std::string& format,
                               const std::function<void(const Screen&)>& show);
