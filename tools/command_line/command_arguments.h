// A command's options: flags, valued options (--name VALUE or --name=VALUE) and plain arguments.
#pragma once
#include <map>
#include <string>
#include <vector>

struct Arguments {
    std::map<std::string, std::string> values;
    std::map<std::string, bool> flags;
    std::vector<std::string> plain;

    bool has(const std::string& option) const { return values.count(option) || flags.count(option); }
};

// Parses `args` against the command's valued options and flags; an unknown option, one
// given twice, a valued one without its value and a flag given a value are usage errors.
// A plain argument may be "-", standard input.
Arguments parse_arguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                          const std::vector<std::string>& flags);

// The value of `option`, which the command needs.
std::string required(const Arguments& a, const std::string& option);

// The value of `option`, or "" when it was not given.
std::string value_or_empty(const Arguments& a, const std::string& option);

// `count` numbers of up to 3 digits separated by commas, the value of `option`.
std::vector<unsigned> parse_numbers(const std::string& option, const std::string& text, size_t count);

// --image N, from 1 (default 1).
unsigned parse_image_number(const Arguments& a);

// The one FILE of a command that reads one.
const std::string& one_file(const Arguments& a, const std::string& command);
