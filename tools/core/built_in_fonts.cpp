// The built-in fonts by their code pages.
#include "tools/core/built_in_fonts.h"

#include <iterator>

#include "tools/core/code_page_text.h"

namespace {

struct CodePageFont {
    unsigned code_page;
    const Font& font;
};

const CodePageFont fonts[] = {
    {default_code_page, default_font}, {850, cp850_font}, {857, cp857_font}, {865, cp865_font}, {866, cp866_font}};

}  // namespace

const Font* built_in_font(unsigned code_page) {
    for (const CodePageFont& f : fonts) {
        if (f.code_page == code_page) return &f.font;
    }
    return nullptr;
}

std::string built_in_font_code_pages() {
    std::string list;
    for (const CodePageFont& f : fonts) {
        if (!list.empty()) list += &f == &fonts[std::size(fonts) - 1] ? " and " : ", ";
        list += std::to_string(f.code_page);
    }
    return list;
}
