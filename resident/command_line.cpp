// PANOCLIP.COM's switch, /? and /H with the usage text, and the output of the
// command line's messages through DOS.
#include "resident/command_line.h"

#include "console/platform.h"
#include "console/program_segment.h"
#include "files/settings.h"
#include "panoclip_version.h"
#include "resident/hotkey_name.h"
#include "resident/installer.h"
#include "resident/copy_release.h"

namespace {

constexpr uint8_t hotkey_name_length = 10;
constexpr uint8_t exit_usage = 0;

const char usage_text[] =
    "PANOCLIP " PANOCLIP_VERSION ": snapshots of DOS text screens, from a resident program\r\n"
    "\r\n"
    "  PANOCLIP      load it silently; its menu opens at once\r\n"
    "  PANOCLIP /I   load it with its banner; the hotkey then calls it up\r\n"
    "  PANOCLIP /U   remove the resident copy from memory; exit code 0: removed,\r\n"
    "                1: none resident, 2: trapped by a program loaded later,\r\n"
    "                3: another version resident\r\n"
    "  PANOCLIP /?   this text (also -? or /H)\r\n"
    "\r\n"
    "Hotkey: ";
// Follows the hotkey on its line, to tell the user that the name comes from the copy in memory and
// not from the settings file.
const char resident_hotkey_note[] = " (of the resident copy)";
const char settings_file_label[] = "Settings file: ";

uint8_t own_byte(uint16_t offset) { return pc::read_far_byte({offset, pc::own_segment()}); }

// The hotkey name without the blanks that centre it in its field.
void print_hotkey_name() {
    // Holds no ending NUL, so the name is written by its length and not through print_text.
    char name[hotkey_name_length];
    form_hotkey_name(name, settings.shown_hotkey);
    // For "    F10   " first stops at 4 and end at 7, so three characters are written. In a field
    // of blanks the two meet, and neither loop leaves the array.
    uint8_t first = 0, end = hotkey_name_length;
    while (first < end && name[first] == ' ') ++first;
    while (end > first && name[end - 1] == ' ') --end;
    pc::write_standard_output(name + first, uint8_t(end - first));
}

// The settings are loaded first, so that a resident copy's hotkey, when there is one, takes the
// place of the loaded one.
[[noreturn]] void print_usage(uint16_t resident_copy) {
    load_program_settings();
    if (resident_copy) take_resident_hotkey(resident_copy);
    // The text ends in "Hotkey: " with no line end, so the name and the note complete that line.
    print_text(usage_text);
    print_hotkey_name();
    print_line(resident_copy ? resident_hotkey_note : "");
    print_text(settings_file_label);
    print_line(settings_file_path);
    end_without_installing(exit_usage);
}

}  // namespace

// Scans no further than the length byte allows. For the tail " /U" the length is 3, the slash is
// found at the second character and the result is "u". A dash inside a word counts too, so "A-I"
// gives "i".
char command_switch() {
    const uint8_t length = own_byte(command_tail_length);
    for (uint16_t at = command_tail; at < command_tail + length; ++at) {
        const uint8_t c = own_byte(at);
        if (c == '/' || c == '-') {
            const char letter = char(own_byte(uint16_t(at + 1)));
            return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
        }
    }
    return 0;
}

// Neither print_usage nor uninstall_from_prompt returns, so coming back from here means that the
// program goes on to load. Comparing with lower-case letters is enough, as command_switch has
// already converted them.
void run_prompt_command(char command, uint16_t resident_copy) {
    if (command == usage_command || command == help_command) print_usage(resident_copy);
    if (command == uninstall_command) uninstall_from_prompt(resident_copy);
}

// The DOS write takes a count and not a NUL-ended text, so the length is found first.
void print_text(const char* text) {
    uint16_t length = 0;
    while (text[length]) ++length;
    pc::write_standard_output(text, length);
}

void print_line(const char* text) {
    print_text(text);
    print_text("\r\n");
}

void end_without_installing(uint8_t exit_code) {
    clear_resident_mark(pc::own_segment());
    pc::terminate(exit_code);
}
