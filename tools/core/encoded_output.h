// The bytes of each output form for the snap block on the text page.
#pragma once
#include <string>

#include "encoders/block_geometry.h"
#include "tools/core/bytes.h"
#include "tools/core/shown_image.h"

enum class Format { cmp, com, asc, ans };

// Parses "cmp", "com", "asc" or "ans" in any case; anything else is a usage error.
Format parse_format(const std::string& name);

// An image's block as a snap block: the part of it on the screen.
SnapBlock on_the_screen(const ShownBlock& block);

// Puts `screen` on the text page with `block` as the snap block, to be shown again at
// its top-left.
void load_snap_block(const Screen& screen, const SnapBlock& block);

// Encodes the snap block of the text page at the display location. A block too
// complex for the ANSI form is an error.
Bytes encode_block(Format format);
