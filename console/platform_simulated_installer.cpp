// The installer's services over the simulated PC: standard output joins the DOS
// console's output; other copies of the program hold the cells a test gave them,
// and the program's own segment its own cells.
#include <string.h>

#include <stdexcept>

#include "console/platform.h"
#include "console/simulated_pc.h"

namespace {

const sim::ProgramCopy& copy_at(uint16_t segment) {
    const auto copy = sim::devices().copies.find(segment);
    if (copy == sim::devices().copies.end()) throw std::logic_error("no copy of the program placed at this segment");
    return copy->second;
}

}  // namespace

namespace pc {

void write_standard_output(const char* text, uint16_t count) { sim::devices().displayed.append(text, count); }

bool copy_is_same_build(uint16_t segment) { return segment == own_segment() || copy_at(segment).same_build; }

void read_copy_cell(uint16_t segment, const void* own_cell, void* into, uint16_t bytes) {
    if (segment == own_segment()) {
        memcpy(into, own_cell, bytes);
        return;
    }
    const auto cell = copy_at(segment).cells.find(own_cell);
    if (cell == copy_at(segment).cells.end() || cell->second.size() != bytes) {
        throw std::logic_error("the copy's cell was not placed, or has another size");
    }
    memcpy(into, cell->second.data(), bytes);
}

}  // namespace pc
