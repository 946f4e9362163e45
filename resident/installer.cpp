// The installer and its two boxes. In the DOS build this is the transient part:
// once resident, its memory becomes the session stack and the working storage.
#include "resident/installer.h"

#include "console/activation.h"
#include "console/cursor_and_beep.h"
#include "console/platform.h"
#include "console/program_segment.h"
#include "files/program_file.h"
#include "files/settings.h"
#include "files/text_fields.h"
#include "menus/main_menu.h"
#include "resident/command_line.h"
#include "resident/hooks.h"
#include "resident/hotkey_name.h"
#include "console/memory_control_block.h"
#include "resident/resident_copy_search.h"
#include "resident/resident_image.h"
#include "resident/upper_memory_move.h"

namespace {

constexpr uint16_t environment_searched = 1024;
constexpr uint16_t program_path_follows = 1;  // the word between the variables and the path
constexpr uint8_t program_path_bytes = 64;
constexpr uint8_t exit_already_resident = 1;

// The boxes are printed with DOS function 09h; the bottom carries the hotkey name.
const char box_top[] = "\t\t\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n$";
const char banner_title[] = "\t\t\xBA PANOCLIP                       \xBA\r\n$";
const char resident_title[] = "\t\t\xBA PANOCLIP already resident !!   \xBA\r\n$";
char box_bottom[] =
    "\t\t\xBA press:   1234567890    to call.\xBA\r\n"
    "\t\t\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\n$";
constexpr uint8_t box_name_field = 13;

void print_box(const char* title) {
    form_hotkey_name(box_bottom + box_name_field, settings.shown_hotkey);
    pc::display_string(box_top);
    pc::display_string(title);
    pc::display_string(box_bottom);
}

[[noreturn]] void report_resident_copy(uint16_t segment) {
    take_resident_hotkey(segment);
    beep();
    print_box(resident_title);
    end_without_installing(exit_already_resident);
}

// The program's full path from the end of the environment, NUL-terminated within
// `path`; false when the environment yields none.
bool find_program_path(char* path) {
    const uint16_t environment = pc::read_far_word({environment_segment_offset, pc::own_segment()});
    uint16_t end = 0;
    while (end < environment_searched) {
        if (pc::read_far_byte({end, environment}) == 0 &&
            (end == 0 || pc::read_far_byte({uint16_t(end - 1), environment}) == 0)) {
            break;
        }
        ++end;
    }
    if (end == environment_searched) return false;
    if (pc::read_far_word({uint16_t(end + 1), environment}) != program_path_follows) return false;
    for (uint8_t i = 0; i < program_path_bytes; ++i) {
        path[i] = char(pc::read_far_byte({uint16_t(end + 3 + i), environment}));
        if (path[i] == 0) return true;
    }
    return false;  // a path that does not end within its field is not used cut off
}

// The program's directory becomes the output directory; true when the settings
// file lies there too (the path had a directory).
bool set_program_directory(const char* path) {
    char* directory = settings.output_directory;
    uint8_t cut = 0;
    for (uint8_t i = 0; path[i]; ++i) {
        directory[i] = path[i];
        if (path[i] == '\\' || path[i] == ':') cut = uint8_t(i + 1);
    }
    directory[cut] = 0;
    if (cut == 0 || directory[cut - 1] != '\\') return false;
    directory[cut - 1] = 0;
    return true;
}

// The program's path with DEF for its extension; false when its name has no
// extension that DEF could replace within the field.
bool set_settings_file_path(const char* path) {
    uint8_t extension = 0;
    for (uint8_t i = 0; path[i]; ++i) {
        if (path[i] == '.') extension = uint8_t(i + 1);
        if (path[i] == '\\') extension = 0;
    }
    if (extension == 0 || extension + 3 >= settings_path_bytes) return false;
    for (uint8_t i = 0; i < extension; ++i) settings_file_path[i] = path[i];
    const char def[] = "DEF";
    for (uint8_t i = 0; i < sizeof def; ++i) settings_file_path[extension + i] = def[i];
    return true;
}

// The program's own extension, for the help viewer, which reads the pages from the
// program file: the settings file's path with it for DEF is the program's path.
void keep_program_extension(const char* path) {
    const char* extension = path + text_length(settings_file_path) - settings_extension_chars;
    uint8_t i = 0;
    while (i < program_extension_bytes - 1 && (program_extension[i] = extension[i])) ++i;
    program_extension[i] = 0;
}

void remember_vectors() {
    indos_address = pc::indos_address();
    for (uint8_t i = 0; i < hooked_interrupt_count; ++i) previous_vectors[i] = pc::get_vector(hooked_interrupts[i]);
    dos_segment = pc::get_vector(dos_interrupt).segment;
}

void hook_interrupts(uint16_t resident_copy) {
    for (uint8_t i = 0; i < hooked_interrupt_count; ++i) pc::set_vector(hooked_interrupts[i], {hook_entries[i], resident_copy});
}

}  // namespace

void take_resident_hotkey(uint16_t segment) {
    const uint16_t shown = settings_block_offset + offsetof(SettingsBlock, shown_hotkey);
    const uint16_t hotkey = pc::read_far_word({shown, segment});
    settings.shown_hotkey = {uint8_t(hotkey), uint8_t(hotkey >> 8)};
}

void load_program_settings() {
    char path[program_path_bytes];
    if (find_program_path(path) && set_program_directory(path) && set_settings_file_path(path)) {
        keep_program_extension(path);
        load_settings();
    }
}

void install() {
    const char command = command_switch();
    const bool install_switch = command == install_command;
    if (install_switch) popup_request = 0;
    for (uint8_t i = 0; i < resident_mark_bytes; ++i) pc::write_far_byte({uint16_t(image_start + i), pc::own_segment()}, resident_mark);
    const uint16_t resident_copy = find_resident_copy();
    run_prompt_command(command, resident_copy);
    if (resident_copy) report_resident_copy(resident_copy);

    load_program_settings();
    form_hotkey_name(hotkey_name, settings.shown_hotkey);
    if (install_switch) print_box(banner_title);
    remember_vectors();
    busy_flag = 0;
    // Into upper memory when DOS offers room there, unless loaded there already.
    const uint16_t own = pc::own_segment();
    const uint16_t upper = own < upper_memory_start ? allocate_upper_block(pc::resident_paragraphs()) : 0;
    if (upper == 0) {
        hook_interrupts(own);
        pc::stay_resident();
    }
    move_resident_copy(upper);
    hook_interrupts(upper);
    // Ending releases this block and the environment, which are this PSP's.
    end_without_installing(0);
}

extern "C" [[noreturn]] void program_main() { install(); }
