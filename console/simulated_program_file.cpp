// The simulated PC's program file: an image, then the help pages.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/simulated_disk.h"
#include "menus/help_store.h"

namespace sim {

void write_program_file(const std::string& dos_path) {
    std::ofstream out(host_path(dos_path), std::ios::binary | std::ios::trunc);
    const std::vector<char> image(program_image_bytes, 0);
    out.write(image.data(), std::streamsize(image.size()));
    out.write(reinterpret_cast<const char*>(help_page_store), sizeof help_page_store);
    if (!out.flush()) throw std::runtime_error("cannot write the program file at " + dos_path);
}

}  // namespace sim

namespace pc {

// The help pages are all that the simulated program file stores past its image.
uint16_t program_file_offset(const void* stored) {
    return uint16_t(sim::program_image_bytes + (static_cast<const uint8_t*>(stored) - help_page_store));
}

}  // namespace pc
