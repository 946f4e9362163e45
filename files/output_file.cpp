// The frame of every save: open output file, the writer's writes, show saved-as.
#include "files/output_file.h"

#include "console/cursor_and_beep.h"
#include "console/key_wait.h"
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "console/settings_block.h"
#include "console/tenths_clock.h"
#include "console/text_codes.h"
#include "console/text_screen.h"
#include "files/failure_window.h"
#include "files/forename.h"
#include "files/output_path.h"

constinit const char extension_table[] = "CMPCOMASCANS";
constinit uint8_t output_extension = extension_cmp;
constinit uint8_t append_allowed = 0;

namespace {

constexpr uint8_t extension_length = 3;
constexpr uint8_t scan_o = 0x18, scan_a = 0x1E, scan_c = 0x2E;
constexpr uint16_t saved_as_tenths = 20;

const char file_exists_texts[] = "File already exists:\0";
const char choice_with_append[] =
    SCHEME_4 "O" SCHEME_3 "verwrite, " SCHEME_4 "A" SCHEME_3 "ppend or " SCHEME_4 "C" SCHEME_3 "hange name ?";
const char choice_without_append[] = SCHEME_4 "O" SCHEME_3 "verwrite or " SCHEME_4 "C" SCHEME_3 "hange name ?";
const char saved_as_text[] = "         Your screen block saved as:";

// The file of the save in progress, from open output file to show saved-as.
struct OutputFile {
    uint16_t handle;
    bool appending;
    bool short_write;
    uint32_t old_length;  // where an append began
};
constinit OutputFile output = {0, false, false, 0};

// The full path with the writer's extension, or false when it does not fit.
bool build_full_path() {
    char* extension = build_output_path();
    if (!extension) return false;
    for (uint8_t i = 0; i < extension_length; ++i) extension[i] = extension_table[output_extension + i];
    extension[extension_length] = 0;
    return true;
}

// What the interior of a window leaves for a path after its first blank column.
uint8_t path_cells(uint8_t interior_width) { return uint8_t(interior_width - 1); }

void draw_file_exists_window() {
    constexpr uint8_t width = 48;
    const uint16_t text = draw_dialog(offset_moved(settings.menu_position, 4, 1), width, 3, "", file_exists_texts);
    draw_text(uint16_t(text + row_step), scheme(4), settings.path_work_area, path_cells(width));
    draw_text(uint16_t(text + 2 * row_step), scheme(3), append_allowed ? choice_with_append : choice_without_append);
    beep();
}

enum class Choice : uint8_t { create, append, change_name };

Choice ask_overwrite_append_or_change() {
    draw_file_exists_window();
    for (;;) {
        const uint8_t scan = uint8_t(wait_for_key() >> 8);
        if (scan == scan_o) return Choice::create;
        if (scan == scan_c) return Choice::change_name;
        if (scan == scan_a && append_allowed) return Choice::append;
    }
}

bool fail_to_open() {
    show_failure_window(could_not_save);
    return false;
}

}  // namespace

bool open_output_file(FormBuilder build_form) {
    Choice choice;
    for (;;) {
        if (!build_full_path()) return fail_to_open();
        use_own_transfer_area();
        if (!pc::find_first(settings.path_work_area, 0)) {
            choice = Choice::create;
            break;
        }
        choice = ask_overwrite_append_or_change();
        if (choice != Choice::change_name) break;
        if (!forename_prompt()) return false;
    }
    // The writer captures the interrupted program's screen and needs the work buffer.
    restore_rectangle();
    if (build_form && !build_form()) return false;
    output.short_write = false;
    output.appending = choice == Choice::append;
    const pc::DosResult opened = output.appending ? pc::open_file(settings.path_work_area, pc::open_read_write)
                                                  : pc::create_file(settings.path_work_area);
    if (opened.failed) {
        // The writer may have built its form where the screen under the menu was kept.
        save_menu_area();
        return fail_to_open();
    }
    output.handle = opened.value;
    if (output.appending) pc::seek_end(output.handle, output.old_length);
    return true;
}

void write_output(const void* bytes, uint16_t count) {
    const pc::DosResult written = pc::write_file(output.handle, bytes, count);
    if (written.failed || written.value != count) output.short_write = true;
}

MenuEnding show_saved_as() {
    save_menu_area();
    if (output.short_write) {
        // Nothing of a save that could not be written whole stays behind: the
        // images already in an appended file stay readable.
        if (output.appending) {
            pc::seek_to(output.handle, output.old_length);
            pc::write_file(output.handle, nullptr, 0);
            pc::close_file(output.handle);
        } else {
            pc::close_file(output.handle);
            pc::delete_file(settings.path_work_area);
        }
        show_failure_window(could_not_save);
        restore_rectangle();
        return MenuEnding::show_menu;
    }
    constexpr uint8_t width = 50;
    const uint16_t text = draw_frame(offset_moved(settings.menu_position, 3, 0), width, 2, scheme(1), FrameStyle::single);
    draw_text(text, scheme(1), saved_as_text);
    draw_text(uint16_t(text + row_step), scheme(2), settings.path_work_area, path_cells(width));
    pc::close_file(output.handle);
    const uint16_t start = tenths_clock();
    while (tenths_since(start) < saved_as_tenths) {
    }
    restore_rectangle();
    return MenuEnding::show_menu;
}
