// The built-in fonts by their code pages.
#include "tools/core/built_in_fonts.h"

#include "tools/core/code_page_text.h"
#include "tools/core/tool_error.h"

namespace {

// Finds the font of a code page by a linear search of one fixed table, from which the lists of
// supported pages in messages are built too, so a new row reaches both.
struct CodePageFont {
    unsigned code_page;
    const Font& font;
};

// Rows stay in increasing code page order, because the number list copies them as they stand.
const CodePageFont fonts[] = {
    {default_code_page, default_font}, {850, cp850_font}, {857, cp857_font}, {865, cp865_font}, {866, cp866_font}};

}  // namespace

const Font* built_in_font(unsigned code_page) {
    for (const CodePageFont& f : fonts) {
        if (f.code_page == code_page) return &f.font;
    }
    return nullptr;
}

const Font& needed_built_in_font(unsigned code_page, const std::string& remedy) {
    // The dereference at the end relies on usage_error not returning when the search gave nullptr.
    const Font* font = built_in_font(code_page);
    if (!font) {
        usage_error("no font of code page " + std::to_string(code_page) + " is built in (only of " +
                    built_in_font_code_pages() + "): " + remedy);
    }
    return *font;
}

std::vector<unsigned> built_in_font_code_page_numbers() {
    std::vector<unsigned> code_pages;
    for (const CodePageFont& f : fonts) code_pages.push_back(f.code_page);
    return code_pages;
}

std::string built_in_font_code_pages() { return code_page_list(built_in_font_code_page_numbers()); }
