// Notes go to standard error as errors do, but the command goes on and exits 0.
#include "tools/command_line/shown_pages.h"

#include <iostream>

#include "tools/core/tool_error.h"
#include "tools/systems/code_page_converter.h"
#include "tools/systems/input_file.h"

namespace {

void tell(const std::string& note) { std::cerr << "panoclip: " << note << "\n"; }

std::string size_text(unsigned columns, unsigned rows) { return std::to_string(columns) + " x " + std::to_string(rows); }

}  // namespace

unsigned parse_code_page(const Arguments& a) {
    const auto it = a.values.find("--codepage");
    if (it == a.values.end()) return default_code_page;
    const std::string& text = it->second;
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos ||
        !is_dos_code_page(unsigned(std::stoul(text)))) {
        usage_error("--codepage takes a DOS code page (" + dos_code_page_list() + "), not " + text);
    }
    return unsigned(std::stoul(text));
}

std::optional<AttributeBit7> chosen_bit7(const Arguments& a) {
    if (a.has("--blink") && a.has("--ice")) usage_error("--blink and --ice exclude each other");
    if (a.has("--ice")) return AttributeBit7::bright_background;
    if (a.has("--blink")) return AttributeBit7::blink;
    return std::nullopt;
}

CodePageText code_page_text(unsigned code_page) {
    return code_page == default_code_page ? CodePageText() : CodePageText(code_page_characters(code_page));
}

void tell_notes(const ShownImage& image) {
    for (const std::string& note : image.notes) tell(note);
}

Screen screen_of(const ShownImage& image, const std::string& file) {
    const CellPage& page = image.page;
    if (!page.is_one_screen()) {
        tell(input_name(file) + " shows a page of " + size_text(page.columns, page.rows) + " cells; its first screen, " +
             size_text(screen_columns, screen_rows) + ", is taken");
    }
    return first_screen(page);
}
