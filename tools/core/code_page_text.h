// The characters of DOS code pages, for showing screens as text: each code as the PC
// shows it in that code page, in UTF-8.
#pragma once
#include <stdint.h>

#include <array>
#include <string>
#include <vector>

// The code page of the PC's own character set, which screens are in unless told otherwise.
inline constexpr unsigned default_code_page = 437;

// Code pages as a list for messages: "437, 850 and 866".
std::string code_page_list(const std::vector<unsigned>& code_pages);

// The DOS code pages of one byte a character that the tool shows, as a list for
// messages, and whether `number` is one of them.
bool is_dos_code_page(unsigned number);
std::string dos_code_page_list();

// The Unicode character of each code of a code page, 0 for a code that has none.
using CodePageCharacters = std::array<char32_t, 256>;

// Code page 437's, with the glyphs that the PC shows for the control codes (01h is a
// smiling face) and a blank for 00h.
const CodePageCharacters& cp437_characters();

// Each code's text as a screen shows it: the control codes (00h-1Fh, 7Fh) as their
// glyphs in code page 437, which every DOS code page's font shares, and every other
// code as its character, or U+FFFD where the code page has none (nor a control
// character there).
class CodePageText {
public:
    explicit CodePageText(const CodePageCharacters& characters = cp437_characters());
    const std::string& glyph(uint8_t code) const { return glyphs_[code]; }

private:
    std::array<std::string, 256> glyphs_;
};
