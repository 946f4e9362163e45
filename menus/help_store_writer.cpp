// The help store writer: writes help_pages.cpp's texts as the records that the
// program file stores (a C++ source for both builds), and the tag made from them
// (a header for the help reader).
// usage: help_store_writer STORE.cpp TAG.h
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menus/help_pages.h"
#include "menus/help_store.h"

namespace {

// A page's bytes: its texts, each ended by 00h, then the empty text that ends the list.
std::string page_bytes(const char* list) {
    const char* end = list;
    while (*end) end += std::strlen(end) + 1;
    return std::string(list, end + 1);
}

// FNV-1a: every byte of every page counts, so a change anywhere in the texts gives
// another tag.
uint32_t tag_of(const std::string& all) {
    uint32_t hash = 0x811C9DC5u;
    for (char c : all) hash = (hash ^ uint8_t(c)) * 0x01000193u;
    return hash;
}

void write_store(FILE* out, const std::vector<uint8_t>& bytes, size_t text_bytes) {
    std::fprintf(out, "// Written by the help store writer from menus/help_pages.cpp: %zu bytes of text.\n", text_bytes);
    std::fprintf(out, "#include \"menus/help_store.h\"\n\n");
    std::fprintf(out, "// A section of its own, which the DOS link places in the file after the transient part.\n");
    std::fprintf(out, "[[gnu::section(\".help_pages\")]] constinit const uint8_t help_page_store[help_store_bytes] = {");
    for (size_t i = 0; i < bytes.size(); ++i) std::fprintf(out, "%s0x%02X,", i % 16 ? " " : "\n    ", bytes[i]);
    std::fprintf(out, "\n};\n");
}

void write_tag(FILE* out, uint32_t tag) {
    std::fprintf(out, "// Written by the help store writer: the tag made from the texts of every help page.\n");
    std::fprintf(out, "#pragma once\n#include <stdint.h>\n\n");
    std::fprintf(out, "inline constexpr uint32_t help_pages_tag = 0x%08Xu;\n", tag);
}

bool write_file(const char* path, const auto& write) {
    FILE* out = std::fopen(path, "w");
    if (!out) {
        std::perror(path);
        return false;
    }
    write(out);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: help_store_writer STORE.cpp TAG.h\n");
        return 2;
    }
    std::string all;
    for (const char* page : help_pages) {
        const std::string bytes = page_bytes(page);
        if (bytes.size() > help_page_bytes) {
            std::fprintf(stderr, "help_store_writer: a page of %zu bytes, more than %u\n", bytes.size(), help_page_bytes);
            return 1;
        }
        all += bytes;
    }
    const uint32_t tag = tag_of(all);
    std::vector<uint8_t> store;
    for (uint8_t page = 0; page < help_page_count; ++page) {
        std::string record = page_bytes(help_pages[page]);
        record.resize(help_page_bytes, '\0');
        const uint32_t check = help_page_check(tag, page, record.data());
        for (uint16_t i = 0; i < help_check_bytes; ++i) record += char(check >> 8 * i);
        store.insert(store.end(), record.begin(), record.end());
    }
    const bool written = write_file(argv[1], [&](FILE* out) { write_store(out, store, all.size()); }) &&
                         write_file(argv[2], [&](FILE* out) { write_tag(out, tag); });
    return written ? 0 : 1;
}
