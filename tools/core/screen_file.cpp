// Reading screen files onto the simulated text page.
#include "tools/core/screen_file.h"

#include <algorithm>

#include "console/simulated_pc.h"
#include "tools/core/tool_error.h"

Screen read_screen_file(ByteSource& source) {
    // One byte more than a screen tells a longer file without reading all of it.
    const Bytes bytes = read_at_most(source, text_page_bytes + 1);
    if (bytes.size() != text_page_bytes) {
        const std::string length = bytes.size() > text_page_bytes ? "longer than " + std::to_string(text_page_bytes)
                                                                   : std::to_string(bytes.size());
        input_error("screen file " + source.name() + " is " + length + " bytes, not " + std::to_string(text_page_bytes));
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
    for (size_t i = 0; i < screen.size(); i += 2) {
        screen[i] = ' ';
        screen[i + 1] = blank_attribute;
    }
    return screen;
}
