// UNVEIL's command line: UNVEIL [d:][path]name[.CMP] [/Nn] [/Rn] [/Cn] [/Pn] [/S], or /?.
#pragma once
#include <stdint.h>

// A DOS path of up to 63 characters, with the extension that UNVEIL may add and its NUL.
inline constexpr uint8_t longest_name = 63;
inline constexpr uint8_t path_bytes = longest_name + 4 + 1;

// A number option: whether it was given, and its value.
struct NumberOption {
    bool given;
    uint16_t value;
};

struct UnveilRequest {
    char path[path_bytes];  // ".CMP" added when the name has no extension
    NumberOption image;     // counted from 1
    NumberOption row;
    NumberOption column;
    NumberOption page;
    bool slide_show;
    bool usage;             // /? : print the usage and do nothing else
};

// Reads the `length` characters of a command tail. Options are a "/" or "-", a letter
// in either case and, for N, R, C and P, at least one digit; blanks or tabs separate
// words, as they must separate options. Returns nullptr, or the problem, a text that
// names it: each option at most once, exactly one name, N from 1.
const char* parse_command_line(const char* tail, uint8_t length, UnveilRequest& request);
