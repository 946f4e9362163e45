// The help packer: writes help_pages.cpp's texts, their most frequent neighbours
// paired up, as one stream of canonical Huffman codes, with the tables, into a C++
// source for both builds.
// usage: help_packer OUTPUT.cpp
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "menus/help_code.h"
#include "menus/help_pages.h"

namespace {

// A pair seen fewer times saves less than its two bytes in the table.
constexpr unsigned minimum_pairs = 4;

// A page's bytes: its texts, each ended by 00h, then the empty text that ends the list.
std::string page_bytes(const char* list) {
    const char* end = list;
    while (*end) end += std::strlen(end) + 1;
    return std::string(list, end + 1);
}

// The code length of each byte, from a Huffman tree over the bytes' frequencies.
std::map<uint8_t, unsigned> code_lengths(const std::string& all) {
    std::map<uint8_t, unsigned> frequency;
    for (char c : all) ++frequency[uint8_t(c)];
    // Nodes are leaves (one per byte) then joins; ties go to the older node, so the code is reproducible.
    std::vector<int> parent(frequency.size(), -1);
    using Weighed = std::pair<unsigned, int>;
    std::priority_queue<Weighed, std::vector<Weighed>, std::greater<Weighed>> queue;
    int node = 0;
    for (const auto& [byte, count] : frequency) queue.push({count, node++});
    while (queue.size() > 1) {
        const Weighed first = queue.top();
        queue.pop();
        const Weighed second = queue.top();
        queue.pop();
        parent.push_back(-1);
        parent[size_t(first.second)] = parent[size_t(second.second)] = node;
        queue.push({first.first + second.first, node++});
    }
    std::map<uint8_t, unsigned> lengths;
    int leaf = 0;
    for (const auto& entry : frequency) {
        unsigned depth = 0;
        for (int n = leaf++; parent[size_t(n)] >= 0; n = parent[size_t(n)]) ++depth;
        lengths[entry.first] = depth;
    }
    return lengths;
}

// Replaces the most frequent pair of neighbouring codes by a code of its own, again
// and again while the pair codes last and a pair still pays for its table entry.
std::vector<uint8_t> pair_up(std::string& codes) {
    std::vector<uint8_t> pairs;
    std::map<uint8_t, unsigned> depth;  // of each pair code's nesting; plain bytes 0
    for (unsigned code = help_first_pair; code <= 0xFF; ++code) {
        std::map<std::pair<uint8_t, uint8_t>, unsigned> frequency;
        for (size_t i = 0; i + 1 < codes.size(); ++i) {
            const uint8_t left = uint8_t(codes[i]), right = uint8_t(codes[i + 1]);
            if (std::max(depth[left], depth[right]) < help_pair_depth) ++frequency[{left, right}];
        }
        auto best = frequency.begin();
        for (auto i = frequency.begin(); i != frequency.end(); ++i) {
            if (i->second > best->second) best = i;
        }
        if (best == frequency.end() || best->second < minimum_pairs) break;
        const auto [left, right] = best->first;
        std::string joined;
        for (size_t i = 0; i < codes.size(); ++i) {
            const bool pair = i + 1 < codes.size() && uint8_t(codes[i]) == left && uint8_t(codes[i + 1]) == right;
            joined += pair ? char(code) : codes[i];
            i += pair;
        }
        codes = joined;
        pairs.insert(pairs.end(), {left, right});
        depth[uint8_t(code)] = std::max(depth[left], depth[right]) + 1;
    }
    return pairs;
}

void write_table(FILE* out, const char* name, const std::vector<uint8_t>& bytes) {
    std::fprintf(out, "constinit const uint8_t %s[] = {", name);
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s0x%02X,", i % 16 ? " " : "\n    ", bytes[i]);
    std::fprintf(out, "\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_packer OUTPUT.cpp\n");
        return 2;
    }
    std::string all;
    for (const char* page : help_pages) {
        const std::string bytes = page_bytes(page);
        if (bytes.size() > help_page_bytes) {
            std::fprintf(stderr, "help_packer: a page of %zu bytes, more than %u\n", bytes.size(), help_page_bytes);
            return 1;
        }
        for (char c : bytes) {
            if (uint8_t(c) >= help_first_pair) {
                std::fprintf(stderr, "help_packer: byte %02Xh in a page, a pair code\n", uint8_t(c));
                return 1;
            }
        }
        all += bytes;
    }
    std::string paired = all;
    const std::vector<uint8_t> pairs = pair_up(paired);
    const std::map<uint8_t, unsigned> lengths = code_lengths(paired);

    // Canonical codes: by length, then by byte, each the one after the last, shifted to its length.
    std::vector<std::pair<unsigned, uint8_t>> order;
    for (const auto& [byte, length] : lengths) order.push_back({length, byte});
    std::sort(order.begin(), order.end());
    std::vector<uint8_t> counts(order.back().first, 0), bytes;
    std::map<uint8_t, std::pair<unsigned, unsigned>> codes;  // byte: code, length
    unsigned code = 0, length = order.front().first;
    for (const auto& [code_length, byte] : order) {
        code <<= code_length - length;
        length = code_length;
        codes[byte] = {code++, length};
        ++counts[length - 1];
        bytes.push_back(byte);
    }

    std::vector<uint8_t> stream;
    unsigned bit = 0;
    for (char c : paired) {
        const auto [value, bits] = codes[uint8_t(c)];
        for (unsigned i = bits; i-- > 0; ++bit) {
            if (bit % 8 == 0) stream.push_back(0);
            if (value >> i & 1) stream.back() |= uint8_t(0x80 >> bit % 8);
        }
    }

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by the help packer from menus/help_pages.cpp: %zu bytes of text.\n", all.size());
    std::fprintf(out, "#include \"menus/help_code.h\"\n\n");
    write_table(out, "help_code_counts", counts);
    write_table(out, "help_code_bytes", bytes);
    write_table(out, "help_pairs", pairs);
    write_table(out, "help_stream", stream);
    return std::fclose(out) == 0 ? 0 : 1;
}
