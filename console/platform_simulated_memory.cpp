// DOS's memory over the simulated PC: the chain of memory control blocks in the
// simulated memory, allocation by DOS's strategies, upper memory and its link, and
// the release of a program's blocks when it ends.
#include <cstring>

#include "console/memory_control_block.h"
#include "console/platform.h"
#include "console/simulated_pc.h"

namespace sim {

namespace {

// Allocation strategy: bits 0-1 the fit, bits 6-7 where to look.
constexpr uint16_t fit_bits = 0x03, best_fit = 0x01, last_fit = 0x02;
constexpr uint16_t upper_only = 0x40, upper_first = 0x80;
constexpr uint16_t error_no_memory = 8;

uint8_t type_of(uint16_t block) { return pc::read_far_byte({block_type_offset, block}); }
uint16_t owner_of(uint16_t block) { return pc::read_far_word({block_owner_offset, block}); }
uint16_t size_of(uint16_t block) { return pc::read_far_word({block_size_offset, block}); }
uint16_t next_of(uint16_t block) { return uint16_t(block + 1 + size_of(block)); }

void write_block(uint16_t block, uint8_t type, uint16_t owner, uint16_t paragraphs, const std::string& name) {
    pc::write_far_byte({block_type_offset, block}, type);
    pc::write_far_word({block_owner_offset, block}, owner);
    pc::write_far_word({block_size_offset, block}, paragraphs);
    for (uint8_t i = 0; i < block_name_bytes; ++i) {
        pc::write_far_byte({uint16_t(block_name_offset + i), block}, i < name.size() ? uint8_t(name[i]) : 0);
    }
}

// Lays out `blocks` from `first` on, the last filling up to `end`; returns the
// control block after them.
uint16_t lay_out(uint16_t first, const std::vector<MemoryBlock>& blocks, uint16_t end, uint8_t last_type) {
    uint16_t block = first;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const bool last = i + 1 == blocks.size();
        const uint16_t paragraphs = last ? uint16_t(end - block - 1) : blocks[i].paragraphs;
        write_block(block, last ? last_type : block_follows, blocks[i].owner, paragraphs, blocks[i].name);
        block = uint16_t(block + 1 + paragraphs);
    }
    return block;
}

// The control blocks as DOS walks them: through upper memory only while it is linked.
std::vector<uint16_t> walk(bool whole_chain) {
    std::vector<uint16_t> blocks;
    for (uint16_t block = devices().first_memory_block; block != 0; block = next_of(block)) {
        blocks.push_back(block);
        if (type_of(block) == last_block && !(whole_chain && block == devices().upper_link_block)) break;
    }
    return blocks;
}

bool in_upper_memory(uint16_t block) { return block >= conventional_end; }

}  // namespace

void lay_out_memory(uint16_t first_block, const std::vector<MemoryBlock>& conventional,
                    const std::vector<MemoryBlock>& upper) {
    Devices& d = devices();
    d.first_memory_block = first_block;
    const uint16_t link = uint16_t(conventional_end - 1);
    lay_out(first_block, conventional, upper.empty() ? conventional_end : link, upper.empty() ? last_block : block_follows);
    d.upper_link_block = 0;
    if (upper.empty()) return;
    d.upper_link_block = link;
    write_block(link, last_block, dos_owner, uint16_t(upper_memory_start - 1 - conventional_end), "SC");
    lay_out(uint16_t(upper_memory_start - 1), upper, upper_memory_end, last_block);
}

std::vector<ChainEntry> memory_chain() {
    std::vector<ChainEntry> chain;
    for (uint16_t block : walk(true)) {
        std::string name;
        for (uint8_t i = 0; i < block_name_bytes; ++i) {
            const char c = char(pc::read_far_byte({uint16_t(block_name_offset + i), block}));
            if (c == 0) break;
            name += c;
        }
        chain.push_back({block, char(type_of(block)), owner_of(block), size_of(block), name});
    }
    return chain;
}

}  // namespace sim

namespace pc {

uint8_t dos_major_version() { return sim::devices().dos_major_version; }
uint16_t first_memory_block() { return sim::devices().first_memory_block; }

DosResult allocate_memory(uint16_t paragraphs) {
    const sim::Devices& d = sim::devices();
    const uint16_t strategy = d.allocation_strategy;
    uint16_t chosen = 0;
    // Upper memory first when the strategy asks for it, then conventional memory
    // unless it asks for upper memory only.
    for (const bool upper : {true, false}) {
        if (upper && !(strategy & (sim::upper_only | sim::upper_first))) continue;
        if (!upper && (strategy & sim::upper_only)) continue;
        for (uint16_t block : sim::walk(false)) {
            if (sim::in_upper_memory(block) != upper || sim::owner_of(block) != 0 || sim::size_of(block) < paragraphs) continue;
            const uint16_t fit = strategy & sim::fit_bits;
            if (chosen == 0 || fit == sim::last_fit || (fit == sim::best_fit && sim::size_of(block) < sim::size_of(chosen))) {
                chosen = block;
            }
        }
        if (chosen) break;
    }
    if (chosen == 0) return {true, sim::error_no_memory};
    const uint16_t size = sim::size_of(chosen);
    const uint8_t type = sim::type_of(chosen);
    if (size > paragraphs) {
        sim::write_block(uint16_t(chosen + 1 + paragraphs), type, 0, uint16_t(size - paragraphs - 1), "");
        sim::write_block(chosen, block_follows, d.current_psp, paragraphs, "");
    } else {
        sim::write_block(chosen, type, d.current_psp, size, "");
    }
    return {false, uint16_t(chosen + 1)};
}

bool free_memory(uint16_t segment) {
    sim::devices().freed_segments.push_back(segment);
    const uint16_t block = uint16_t(segment - 1);
    if (segment == 0 || (sim::type_of(block) != block_follows && sim::type_of(block) != last_block)) {
        return false;  // no control block before it: DOS refuses the call
    }
    pc::write_far_word({block_owner_offset, block}, 0);
    // A released block is DOS's to hand out again at once: what its PSP held is
    // no longer there to be read.
    std::memset(&sim::machine().memory[sim::linear(segment, 0)], 0, sim::psp_bytes);
    return true;
}

uint16_t get_allocation_strategy() { return sim::devices().allocation_strategy; }
void set_allocation_strategy(uint16_t strategy) { sim::devices().allocation_strategy = strategy; }

bool get_upper_memory_link() {
    const sim::Devices& d = sim::devices();
    return d.dos_major_version >= 5 && d.upper_link_block && sim::type_of(d.upper_link_block) == block_follows;
}

bool set_upper_memory_link(bool linked) {
    const sim::Devices& d = sim::devices();
    if (d.dos_major_version < 5 || d.upper_link_block == 0) return false;
    pc::write_far_byte({block_type_offset, d.upper_link_block}, linked ? block_follows : last_block);
    return true;
}

uint16_t resident_paragraphs() { return sim::devices().resident_paragraphs; }

// DOS releases every block the ending program owns, in upper memory too.
void terminate(uint8_t code) {
    for (uint16_t block : sim::walk(true)) {
        if (sim::owner_of(block) == sim::devices().current_psp) pc::write_far_word({block_owner_offset, block}, 0);
    }
    throw sim::ProgramEnded{false, code};
}

// DOS keeps the program's block, cut to the resident paragraphs.
void stay_resident() {
    const uint16_t block = uint16_t(sim::devices().current_psp - 1);
    const uint16_t keep = sim::devices().resident_paragraphs;
    const uint16_t size = sim::size_of(block);
    if (size > keep) {
        sim::write_block(uint16_t(block + 1 + keep), sim::type_of(block), 0, uint16_t(size - keep - 1), "");
        pc::write_far_byte({block_type_offset, block}, block_follows);
        pc::write_far_word({block_size_offset, block}, keep);
    }
    throw sim::ProgramEnded{true, 0};
}

}  // namespace pc
