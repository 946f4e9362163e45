// Reading windows back off the simulated text page, for comparing with text fixtures.
#pragma once
#include <stdint.h>

#include <string>

#include "console/simulated_pc.h"
#include "console/text_page.h"

namespace fixture {

inline uint8_t character_at(uint8_t row, uint8_t column) { return sim::text_page()[screen_offset(row, column)]; }
inline uint8_t attribute_at(uint8_t row, uint8_t column) { return sim::text_page()[screen_offset(row, column) + 1]; }

// `cells` characters of one screen row from `column` on.
inline std::string row_text(uint8_t row, uint8_t column, uint8_t cells) {
    std::string text;
    for (uint8_t i = 0; i < cells; ++i) text += char(character_at(row, uint8_t(column + i)));
    return text;
}

// The attributes of those cells as one digit per cell: the scheme entry (1 to 4)
// whose attribute the cell has under `scheme`, or '.' for any other attribute.
inline std::string row_schemes(uint8_t row, uint8_t column, uint8_t cells, const uint8_t scheme[4]) {
    std::string entries;
    for (uint8_t i = 0; i < cells; ++i) {
        const uint8_t a = attribute_at(row, uint8_t(column + i));
        char entry = '.';
        for (int e = 0; e < 4; ++e) {
            if (scheme[e] == a) {
                entry = char('1' + e);
                break;
            }
        }
        entries += entry;
    }
    return entries;
}

}  // namespace fixture
