// Options are matched whole: --name=VALUE is split at its first "=" only for a valued option.
#include "tools/command_line/command_arguments.h"

#include <algorithm>
#include <optional>

#include "tools/core/tool_error.h"

namespace {

// Turns a command's words into an Arguments record and reads checked values back out of it.
// parse_arguments sorts each word into values, flags or plain arguments by the two lists that the
// command passes, and the functions after it test what was stored when a command asks for it.
// Whatever is wrong goes to usage_error, and the code after each such call relies on it not
// returning: required, for one, dereferences the iterator that it has just tested.
bool is_one_of(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

Arguments parse_arguments(const std::vector<std::string>& args, const std::vector<std::string>& valued,
                          const std::vector<std::string>& flags) {
    Arguments parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> joined_value;
        // The split comes before the lists are consulted, so --image=2 is looked up as --image
        // with "2" kept aside. Only a word that begins with two dashes is split: -o=x stays whole
        // and is refused as unknown. --title= gives an empty value, which still counts as given.
        if (const size_t equals = name.find('='); name.compare(0, 2, "--") == 0 && equals != std::string::npos) {
            joined_value = name.substr(equals + 1);
            name.resize(equals);
        }
        const bool is_valued = is_one_of(name, valued);
        const bool is_flag = is_one_of(name, flags);
        if ((is_valued || is_flag) && parsed.has(name)) usage_error("option " + name + " is given twice");
        if (is_flag && joined_value) usage_error("option " + name + " takes no value");
        if (is_valued) {
            if (!joined_value && i + 1 == args.size()) usage_error("option " + name + " needs a value");
            // Taking the next word advances i, so the loop does not meet it again. It is taken
            // whatever it looks like: in -o --all, the value of -o is "--all".
            parsed.values[name] = joined_value ? *joined_value : args[++i];
        } else if (is_flag) {
            parsed.flags[name] = true;
        } else if (name.size() > 1 && name[0] == '-') {
            usage_error("unknown option " + name);
        } else {
            parsed.plain.push_back(args[i]);
        }
    }
    return parsed;
}

std::string required(const Arguments& a, const std::string& option) {
    const auto it = a.values.find(option);
    if (it == a.values.end()) usage_error("missing " + option);
    return it->second;
}

std::string value_or_empty(const Arguments& a, const std::string& option) {
    const auto it = a.values.find(option);
    return it == a.values.end() ? std::string() : it->second;
}

std::vector<unsigned> parse_numbers(const std::string& option, const std::string& text, size_t count) {
    const std::string malformed = option + " takes " + std::to_string(count) + " numbers separated by commas, not " + text;
    std::vector<unsigned> numbers;
    // Every comma begins a number, so a trailing comma leaves an empty last one.
    for (size_t start = 0;;) {
        // The end of the text stands in for a missing comma: in "2,10" the second part has comma
        // equal to text.size(), which ends the loop.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        // Three digits at most keep stoul from overflowing, and the digit test shuts out the signs
        // and blanks that it would accept. Values up to 999 pass, so the caller checks the range.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) {
            usage_error(malformed);
        }
        numbers.push_back(unsigned(std::stoul(part)));
        if (comma == text.size()) break;
        start = comma + 1;
    }
    if (numbers.size() != count) usage_error(malformed);
    return numbers;
}

unsigned parse_image_number(const Arguments& a) {
    const auto it = a.values.find("--image");
    if (it == a.values.end()) return 1;
    // The length and digit tests come first, so stoul meets 1 to 5 digits and cannot throw. 0 and
    // 00 are refused; 007 is 7.
    if (it->second.empty() || it->second.size() > 5 || it->second.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(it->second) == 0) {
        usage_error("--image takes a number from 1, not " + it->second);
    }
    return unsigned(std::stoul(it->second));
}

// The reference points into a.plain, so it holds only as long as `a` does.
const std::string& one_file(const Arguments& a, const std::string& command) {
    if (a.plain.size() != 1) usage_error(command + " takes one FILE");
    return a.plain[0];
}
