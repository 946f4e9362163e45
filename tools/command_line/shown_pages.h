// What the commands that show a file take of its pages: what bit 7 means, the code page
// of --codepage, and its text, and the notes of what is not shown.
#pragma once
#include <optional>
#include <string>

#include "tools/command_line/command_arguments.h"
#include "tools/core/code_page_text.h"
#include "tools/core/screen_raster.h"
#include "tools/core/screen_file.h"
#include "tools/core/shown_image.h"

// --codepage N, a DOS code page (default 437).
unsigned parse_code_page(const Arguments& a);

// What --blink or --ice chose bit 7 to mean, if either was given; both are a usage error.
std::optional<AttributeBit7> chosen_bit7(const Arguments& a);

// The code page's text: 437's from the core's table, any other through the system's
// converter.
CodePageText code_page_text(unsigned code_page);

// Tells the user on standard error what of the image is not shown.
void tell_notes(const ShownImage& image);

// The screen of a screen file that the image gives: its page's first screen, and when
// the page is more than a screen, the user is told so, with `file`, FILE's name.
Screen screen_of(const ShownImage& image, const std::string& file);
