// The help reader: a page's record from the program file, and its check.
#include "menus/help_reader.h"

#include "console/platform.h"
#include "files/program_file.h"
#include "menus/help_pages_tag.h"

static_assert(help_record_bytes >= program_file_path_bytes, "the path is formed where the record is read");

bool read_help_page(uint8_t page, char* bytes) {
    form_program_path(bytes);
    const pc::DosResult opened = pc::open_file(bytes, pc::open_read_only);
    if (opened.failed) return false;
    const uint16_t record = uint16_t(pc::program_file_offset(help_page_store) + page * help_record_bytes);
    pc::DosResult got = pc::seek_to(opened.value, record);
    if (!got.failed) got = pc::read_file(opened.value, bytes, help_record_bytes);
    pc::close_file(opened.value);
    // A failed call leaves a DOS error code there, never the record's length.
    if (got.value != help_record_bytes) return false;
    // The check, less the one that the text read makes, leaves 00h after the text when
    // they agree: a page without an end of its own ends with its record. (Made before
    // the stored check is taken, the subtraction is done in place, in fewer bytes.)
    const uint32_t made = help_page_check(help_pages_tag, page, bytes);
    uint32_t check;
    __builtin_memcpy(&check, bytes + help_page_bytes, sizeof check);
    check -= made;
    __builtin_memcpy(bytes + help_page_bytes, &check, sizeof check);
    return check == 0;
}
