// OUT's names on Windows: - is standard output; no links are followed (a name is the file).
#include "tools/systems/output_target.h"

#include <unistd.h>

int named_descriptor(const std::string& path) { return path == "-" ? STDOUT_FILENO : -1; }

bool end_of_links(const std::string& path, std::string& end) {
    end = path;
    return true;
}

std::string temporary_beside(const std::string& target) {
    const size_t separator = target.find_last_of("/\\:");
    const std::string folder = separator == std::string::npos ? std::string() : target.substr(0, separator + 1);
    return folder + ".panoclip.XXXXXX";
}
