// Test screens on the simulated text page.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "console/simulated_pc.h"
#include "encoders/block_geometry.h"

namespace fixture {

// A fresh machine whose text page holds `character` in `attribute` everywhere,
// with the whole screen as the snap block.
inline void fill_screen(uint8_t character, uint8_t attribute) {
    sim::reset();
    uint8_t* page = sim::text_page();
    for (uint16_t i = 0; i < text_page_bytes; i += 2) {
        page[i] = character;
        page[i + 1] = attribute;
    }
    snap_block = whole_screen;
    display_location = {0, 0};
}

inline void put_cell(uint8_t row, uint8_t column, uint8_t character, uint8_t attribute) {
    uint8_t* cell = sim::text_page() + screen_offset(row, column);
    cell[0] = character;
    cell[1] = attribute;
}

// Writes `text` from (row, column) on in one attribute.
inline void put_text(uint8_t row, uint8_t column, const std::string& text, uint8_t attribute) {
    for (size_t i = 0; i < text.size(); ++i) put_cell(row, uint8_t(column + i), uint8_t(text[i]), attribute);
}

inline std::vector<uint8_t> bytes(const uint8_t* from, size_t count) { return std::vector<uint8_t>(from, from + count); }

inline std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace fixture
