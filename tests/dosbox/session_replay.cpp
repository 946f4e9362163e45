// session_replay: the native build's side of the DOSBox session test. Runs the same
// stand-in session as MENUTEST.COM over the simulated PC, with drive C: on a host
// folder that holds the simulated program file as MENUTEST.COM, and writes the screen
// at each F9 to SHOTnn.BIN there, as MENUTEST does.
//
//   session_replay FOLDER SCREEN KEYSTROKE...   (keystrokes in hexadecimal, 4300 = F9)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "console/simulated_disk.h"
#include "console/simulated_pc.h"
#include "console/text_page.h"
#include "tests/dos/stand_in_session.h"

namespace {

constexpr uint16_t snapshot_key = 0x4300;

void write_snapshot(const std::string& folder, int number) {
    char name[16];
    std::snprintf(name, sizeof name, "/SHOT%02d.BIN", number);
    std::ofstream out(folder + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(sim::text_page()), text_page_bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: session_replay FOLDER SCREEN KEYSTROKE...\n";
        return 2;
    }
    const std::string folder = argv[1];
    std::ifstream screen(argv[2], std::ios::binary);
    const std::vector<char> page((std::istreambuf_iterator<char>(screen)), std::istreambuf_iterator<char>());
    if (page.size() != text_page_bytes) {
        std::cerr << "session_replay: " << argv[2] << " is not a 4000-byte screen\n";
        return 2;
    }
    sim::reset();
    std::copy(page.begin(), page.end(), sim::text_page());
    sim::attach_drive('C', folder);
    sim::write_program_file("C:\\MENUTEST.COM");
    int snapshots = 0;
    for (int i = 3; i < argc; ++i) {
        const uint16_t keystroke = uint16_t(std::stoul(argv[i], nullptr, 16));
        if (keystroke == snapshot_key) {
            sim::between_keys([folder, number = snapshots++] { write_snapshot(folder, number); });
        } else {
            sim::press(keystroke);
        }
    }
    try {
        run_stand_in_session();
    } catch (const sim::OutOfKeys& error) {
        std::cerr << "session_replay: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
