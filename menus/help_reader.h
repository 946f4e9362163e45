// Reading a help page from the program file, where the pages are stored.
#pragma once
#include <stdint.h>

#include "menus/help_store.h"

// Reads page `page` (0 for A) from the program file into `bytes`, which takes
// help_record_bytes: its text list, then, in place of its check, 00h that end the
// list within the record whatever the text holds. One open, seek, read and close.
// False when the file cannot be opened or read in full, or when what was read is
// not this build's record of that page, as it was written.
bool read_help_page(uint8_t page, char* bytes);
