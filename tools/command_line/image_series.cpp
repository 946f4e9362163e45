// A pattern is checked once and split around its number, so naming an image cannot fail.
#include "tools/command_line/image_series.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/command_line/output_names.h"
#include "tools/core/tool_error.h"
#include "tools/systems/ending_signals.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"
#include "tools/systems/output_writes.h"

namespace {

// The fewest digits of a folder's names, and the sign between the name and the number.
constexpr unsigned folder_digits = 3;
constexpr char folder_number_sign = '-';
// Wider than any image number.
constexpr unsigned widest_number = 9;

bool ends_in_separator(const std::string& path) { return !path.empty() && (path.back() == '/' || path.back() == '\\'); }

bool is_existing_folder(const std::string& path) {
    std::error_code error;
    // Names are UTF-8 on every system, which a plain std::string path is not on Windows.
    return std::filesystem::is_directory(std::u8string(path.begin(), path.end()), error);
}

// `path` without the separators at its end, which not every system takes in a folder's name.
std::string without_end_separators(std::string path) {
    while (path.size() > 1 && ends_in_separator(path)) path.pop_back();
    return path;
}

[[noreturn]] void bad_pattern(const std::string& out) {
    usage_error("--all takes an OUT whose name holds one %d (such as snap-%03d.png) or a folder, not " + out);
}

}  // namespace

bool names_a_folder(const std::string& out) { return ends_in_separator(out) || is_existing_folder(out); }

SeriesNames::SeriesNames(const std::string& out, const std::string& input, const std::string& extension) {
    if (ends_in_separator(out) && !is_existing_folder(out)) missing_folder_ = without_end_separators(out);
    if (names_a_folder(out)) {
        in_folder_ = zero_padded_ = true;
        width_ = folder_digits;
        before_ = out + (ends_in_separator(out) ? "" : "/") + stem_of(input) + folder_number_sign;
        after_ = extension;
        return;
    }
    const std::string pattern = base_name(out);
    before_ = out.substr(0, out.size() - pattern.size());
    bool found = false;
    std::string* part = &before_;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            *part += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            *part += '%';
            ++i;
            continue;
        }
        size_t at = i + 1;
        const bool zero = at < pattern.size() && pattern[at] == '0';
        if (zero) ++at;
        unsigned width = 0;
        while (at < pattern.size() && pattern[at] >= '0' && pattern[at] <= '9' && width <= widest_number) {
            width = width * 10 + unsigned(pattern[at++] - '0');
        }
        if (found || at == pattern.size() || pattern[at] != 'd' || width > widest_number) bad_pattern(out);
        found = true;
        zero_padded_ = zero;
        width_ = width;
        part = &after_;
        i = at;
    }
    if (!found) bad_pattern(out);
}

void SeriesNames::set_image_count(unsigned count) {
    width_ = std::max(folder_digits, unsigned(std::to_string(count).size()));
}

std::string SeriesNames::name(unsigned number) const {
    std::string digits = std::to_string(number);
    if (digits.size() < width_) digits.insert(0, width_ - digits.size(), zero_padded_ ? '0' : ' ');
    return before_ + digits + after_;
}

PendingSeries::~PendingSeries() {
    files_.clear();
    if (made_folder_) remove_empty_folder(names_.missing_folder());
}

void PendingSeries::add(unsigned number, const Bytes& bytes) {
    if (files_.empty() && !names_.missing_folder().empty()) {
        if (!make_folder(names_.missing_folder())) {
            throw ToolError{exit_undecodable, "cannot make the folder " + names_.missing_folder() + ": " + std::strerror(errno)};
        }
        made_folder_ = true;
    }
    files_.push_back(std::make_unique<PendingOutput>(names_.name(number), bytes, false));
    files_.back()->keep_replaced();
    files_.back()->complete(PendingOutput::Sync::by_caller);
}

// The files' bytes go on the disk before any is renamed into place, and the folders'
// names after, each in one sync for the whole series where the system allows. No ending
// signal falls between the renames: the series is in place, or put back as it was.
void PendingSeries::commit() {
    std::vector<std::string> temporaries;
    std::vector<const PendingOutput*> renamed;
    for (const auto& file : files_) {
        if (file->temporary().empty()) continue;
        temporaries.push_back(file->temporary());
        renamed.push_back(file.get());
    }
    size_t failed = 0;
    if (!put_files_on_disk(temporaries, failed)) write_failure(renamed[failed]->name());
    {
        EndingSignalsHeld held;
        size_t committed = 0;
        try {
            for (; committed < files_.size(); ++committed) files_[committed]->commit();
        } catch (...) {
            for (size_t i = std::min(committed + 1, files_.size()); i-- > 0;) files_[i]->undo();
            throw;
        }
        for (const auto& file : files_) file->forget_replaced();
        made_folder_ = false;
    }
    if (!put_folders_on_disk(temporaries, failed)) write_failure(renamed[failed]->name());
}
