/*
 * Splits the line into arguments in a pass that may be repeated. A pass that ends inside a quoted
 * stretch reports the \" that may have been meant to close it, and its arguments are dropped. The
 * position joins a set that the next pass consults, so each pass reads the whole line afresh with
 * one more quote taken as closing.
 */
#include "tools/systems/windows/windows_command_line.h"

#include <optional>
#include <set>

namespace {

bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

struct Reading {
    std::vector<CommandLineArgument> arguments;
    // Where the line ends inside a quoted stretch: the first \" of that stretch
    // followed by a blank or the end, the position of its quote.
    std::optional<size_t> mistaken_closing;
};

// Past the program's name: quotes group it, backslashes are plain.
size_t start_of_arguments(const std::wstring& line) {
    size_t at = 0;
    bool quoted = false;
    while (at < line.size() && (quoted || !is_blank(line[at]))) {
        if (line[at] == L'"') quoted = !quoted;
        ++at;
    }
    return at;
}

Reading read(const std::wstring& line, const std::set<size_t>& closings) {
    Reading reading;
    size_t at = start_of_arguments(line);
    while (true) {
        while (at < line.size() && is_blank(line[at])) ++at;
        if (at == line.size()) return reading;
        // A bare "" still makes an argument, empty and marked quoted.
        CommandLineArgument argument{L"", false};
        bool in_quotes = false;
        std::optional<size_t> first_closing_candidate;
        while (at < line.size() && (in_quotes || !is_blank(line[at]))) {
            const wchar_t c = line[at];
            if (c == L'\\') {
                size_t end = at;
                while (end < line.size() && line[end] == L'\\') ++end;
                const size_t count = end - at;
                if (end < line.size() && line[end] == L'"' && closings.count(end)) {
                    // Here the backslashes are not halved, since they belong to the folder's name.
                    argument.text.append(count, L'\\');
                    in_quotes = false;
                    at = end + 1;
                } else if (end < line.size() && line[end] == L'"') {
                    // Three backslashes and a quote give one backslash and a literal quote.
                    argument.text.append(count / 2, L'\\');
                    if (count % 2 == 0) {
                        in_quotes = !in_quotes;
                        argument.quoted = true;
                        // A candidate from a stretch already closed must not count for this one.
                        if (in_quotes) first_closing_candidate.reset();
                    } else {
                        argument.text += L'"';
                        if (in_quotes && !first_closing_candidate && (end + 1 == line.size() || is_blank(line[end + 1])))
                            first_closing_candidate = end;
                    }
                    at = end + 1;
                } else {
                    argument.text.append(count, L'\\');
                    at = end;
                }
            } else if (c == L'"') {
                argument.quoted = true;
                if (in_quotes && at + 1 < line.size() && line[at + 1] == L'"') {
                    argument.text += L'"';
                    at += 2;
                } else {
                    in_quotes = !in_quotes;
                    if (in_quotes) first_closing_candidate.reset();
                    ++at;
                }
            } else {
                argument.text += c;
                ++at;
            }
        }
        reading.arguments.push_back(std::move(argument));
        // Quotes can be open here only at the end of the line, so this is the last argument.
        if (in_quotes) {
            reading.mistaken_closing = first_closing_candidate;
            return reading;
        }
    }
}

}  // namespace

std::vector<CommandLineArgument> arguments_of_command_line(const std::wstring& line) {
    std::set<size_t> closings;
    while (true) {
        Reading reading = read(line, closings);
        if (!reading.mistaken_closing) return std::move(reading.arguments);
        closings.insert(*reading.mistaken_closing);
    }
}
