// Reading screen files onto the simulated text page.
#include "tools/screen_file.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "console/simulated_pc.h"
#include "tools/tool_error.h"

// Loads a screen file whole into memory and checks its length before filling the fixed-size
// Screen; a Screen reaches the simulated text page only after the simulation is reset.
Screen read_screen_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) usage_error("cannot read screen file " + path);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The copy below has no bound of its own: a longer file would overrun the array, and a shorter
    // one would leave its last cells unset.
    if (bytes.size() != text_page_bytes) {
        usage_error("screen file " + path + " is " + std::to_string(bytes.size()) + " bytes, not " +
                    std::to_string(text_page_bytes));
    }
    Screen screen;
    std::copy(bytes.begin(), bytes.end(), screen.begin());
    return screen;
}

void show_on_text_page(const Screen& screen) {
    sim::reset();
    std::copy(screen.begin(), screen.end(), sim::text_page());
}

Screen blank_screen() {
    Screen screen;
    // A cell is two bytes, so cell 1 is screen[2] and screen[3].
    for (size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = ' ';
        screen[i + 1] = 0x07;
    }
    return screen;
}
