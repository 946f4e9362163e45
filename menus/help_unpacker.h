// Unpacking the help pages from their packed stream, one page at a time.
#pragma once
#include <stdint.h>

#include "menus/help_code.h"
#include "menus/help_pages.h"

// A page's bytes, then room for the codes waiting while it is unpacked.
inline constexpr uint16_t help_unpack_bytes = help_page_bytes + help_pair_depth;

// Writes page `page` (0 for A) into `bytes`, as help_pages holds it: its texts, each
// ended by 00h, then the empty text that ends the page. The pages before it are
// unpacked there too on the way, so `bytes` takes help_unpack_bytes.
void unpack_help_page(uint8_t page, char* bytes);
