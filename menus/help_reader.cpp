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
    uint32_t check;
    __builtin_memcpy(&check, bytes + help_page_bytes, sizeof check);
    // A failed call leaves a DOS error code there, never the record's length.
    return got.value == help_record_bytes && check == help_page_check(help_pages_tag, page);
}
