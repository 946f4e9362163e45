// Words of the command tail: the file name and the options.
#include "unveil/command_line.h"

namespace {

// Above every bound and every image number that a file of 64 KB could hold.
constexpr uint16_t largest_number = 9999;
constexpr char default_extension[] = ".CMP";

struct Tail {
    const char* at;
    const char* end;

    bool ended() const { return at == end; }
    static bool is_blank(char c) { return c == ' ' || c == '\t'; }
    bool at_word_end() const { return ended() || is_blank(*at); }
    void skip_blanks() {
        while (!ended() && is_blank(*at)) ++at;
    }
};

// Digits up to the end of the word; false for none, another character, or too large a value.
bool read_number(Tail& tail, NumberOption& option) {
    if (option.given || tail.at_word_end()) return false;
    uint16_t value = 0;
    while (!tail.at_word_end()) {
        const char c = *tail.at++;
        if (c < '0' || c > '9') return false;
        value = uint16_t(value * 10 + (c - '0'));
        if (value > largest_number) return false;
    }
    option = {true, value};
    return true;
}

bool read_flag(Tail& tail, bool& flag) {
    if (flag || !tail.at_word_end()) return false;
    flag = true;
    return true;
}

bool read_option(Tail& tail, UnveilRequest& request) {
    if (tail.ended()) return false;
    switch (*tail.at++ | 0x20) {  // the letter in lower case
        case 'n': return read_number(tail, request.image) && request.image.value > 0;
        case 'r': return read_number(tail, request.row);
        case 'c': return read_number(tail, request.column);
        case 'p': return read_number(tail, request.page);
        case 's': return read_flag(tail, request.slide_show);
        case '?': return read_flag(tail, request.usage);
        default: return false;
    }
}

// The name up to the end of its word, with the default extension when it has none.
bool read_name(Tail& tail, char* path) {
    uint8_t n = 0;
    bool has_extension = false;
    while (!tail.at_word_end()) {
        if (n == longest_name) return false;
        const char c = *tail.at++;
        if (c == '.') has_extension = true;
        if (c == '\\' || c == ':') has_extension = false;  // a dot before them was in a directory
        path[n++] = c;
    }
    if (!has_extension) {
        for (const char* e = default_extension; *e; ++e) path[n++] = *e;
    }
    path[n] = 0;
    return true;
}

}  // namespace

const char* parse_command_line(const char* tail_text, uint8_t length, UnveilRequest& request) {
    request = {};
    Tail tail = {tail_text, tail_text + length};
    bool named = false;
    for (;;) {
        tail.skip_blanks();
        if (tail.ended()) break;
        if (*tail.at == '/' || *tail.at == '-') {
            ++tail.at;
            if (!read_option(tail, request)) return "bad option: use /Nn /Rn /Cn /Pn /S, each once, or /?";
        } else {
            if (named) return "more than one file name";
            if (!read_name(tail, request.path)) return "the file name is too long";
            named = true;
        }
    }
    if (!named && !request.usage) return "no file name: UNVEIL /? shows how to call it";
    return nullptr;
}
