// Reading the settings file, once, at installation: in the DOS build it is no
// longer needed once the program is resident.
#include "console/platform.h"
#include "console/saved_rectangle.h"
#include "files/forename.h"
#include "files/settings.h"
#include "files/text_fields.h"

namespace {

// Makes sure the field's text ends within its first `width` bytes.
void end_text_field(char* field, uint8_t width) {
    for (uint8_t i = 0; i < width; ++i) {
        if (field[i] == 0) return;
    }
    field[width - 1] = 0;
}

uint16_t clamp_menu_position(uint16_t position) {
    uint8_t row = row_of(position), column = column_of(position);
    if (row > highest_menu_row) row = highest_menu_row;
    if (column > highest_menu_column) column = highest_menu_column;
    return screen_offset(row, column);
}

}  // namespace

void load_settings() {
    const pc::DosResult opened = pc::open_file(settings_file_path, pc::open_read_only);
    if (opened.failed) return;
    pc::read_file(opened.value, &settings, settings_block_bytes);
    pc::close_file(opened.value);
    settings.printer_port_index %= printer_ports;
    settings.scheme_index %= schemes;
    settings.menu_position = clamp_menu_position(settings.menu_position);
    end_text_field(settings.directory_backup, directory_field_bytes);
    end_text_field(settings.output_directory, longest_directory + 1);
    end_text_field(settings.forename, longest_forename + 1);
    make_forename_usable();
    end_text_field(settings.path_work_area, path_work_area_bytes);
}
