// A name's folder part is what the system's base_name leaves before the name, so that
// every separator the system takes is kept as given.
#include "tools/command_line/output_names.h"

#include "tools/core/file_names.h"
#include "tools/core/tool_error.h"
#include "tools/systems/input_file.h"
#include "tools/systems/native_files.h"

namespace {

constexpr char current_folder[] = "./";
constexpr char pictures_folder_suffix[] = "-pictures";

// The part of `input` before its name.
std::string folder_part(const std::string& input) { return input.substr(0, input.size() - base_name(input).size()); }

}  // namespace

std::string stem_of(const std::string& input) {
    if (input == standard_input_name) return "stdin";
    std::string name = base_name(input);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

std::string folder_of_input(const std::string& input) {
    const std::string folder = folder_part(input);
    return folder.empty() ? current_folder : folder;
}

std::string name_beside(const std::string& input, const std::string& extension, const std::string& command) {
    if (input == standard_input_name) usage_error(command + " of standard input needs -o OUT");
    const std::string name = folder_part(input) + stem_of(input) + extension;
    if (lower_case(name) == lower_case(input)) {
        usage_error(command + " of " + input + " needs -o OUT: the name it would write is FILE's own");
    }
    return name;
}

std::string folder_beside(const std::string& input) {
    const std::string stem = stem_of(input);
    return folder_part(input) + stem + (stem == base_name(input) ? pictures_folder_suffix : "");
}
