// Help records written into a program file's bytes, for the tests of damaged pages.
#pragma once
#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/simulated_disk.h"
#include "menus/help_pages_tag.h"
#include "menus/help_store.h"

namespace fixture {

// Page `page`'s record in the simulated program file `file`: `text` (help_page_bytes
// of it) and the check that this build makes for it.
inline void store_help_record(std::vector<uint8_t>& file, uint8_t page, const std::string& text) {
    const uint32_t at = sim::program_image_bytes + page * help_record_bytes;
    std::copy(text.begin(), text.end(), file.begin() + at);
    const uint32_t check = help_page_check(help_pages_tag, page, text.data());
    for (uint16_t i = 0; i < help_check_bytes; ++i) file[at + help_page_bytes + i] = uint8_t(check >> 8 * i);
}

}  // namespace fixture
