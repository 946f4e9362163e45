// Path building that never writes past the 64-byte path work area.
#include "files/output_path.h"

#include "console/platform.h"
#include "console/settings_block.h"

namespace {
// One past the last byte of the work area; every write through a moving pointer in this file is
// preceded by a test against it.
constinit char* const area_end = settings.path_work_area + path_work_area_bytes;
constexpr char backslash = '\\';
constexpr char wildcard_extension[] = ".???";
constexpr uint16_t own_transfer_area = 0x80;
}  // namespace

void use_own_transfer_area() { pc::set_dta({own_transfer_area, pc::own_segment()}); }

// The bound is tested before the NUL too, so in 64 bytes a path of 63 characters still fits and
// one of 64 does not. After nullptr the area is full and holds no NUL, so it must not be used as a
// path.
char* append_to_path(char* at, const char* text) {
    for (;;) {
        if (at == area_end) return nullptr;
        *at = *text++;
        if (*at == 0) return at;
        ++at;
    }
}

char* build_directory_prefix() {
    char* end = append_to_path(settings.path_work_area, settings.output_directory);
    if (!end) return nullptr;
    // An empty directory leaves `end` at the start of the area, where end[-1] would lie before it;
    // the first test prevents that read. "C:\" is kept as it is, while "C:\PIX" gains a backslash.
    if (end != settings.path_work_area && end[-1] == backslash) return end;
    return append_to_path(end, "\\");
}

char* build_output_path() {
    char* at = build_directory_prefix();
    if (!at) return nullptr;
    // The first character lands on the prefix's NUL, and no new NUL is written until the extension
    // is appended.
    for (const char* name = settings.forename; *name && *name != '.' && *name != ' '; ++name) {
        if (at == area_end) return nullptr;
        *at++ = *name;
    }
    char* const extension = append_to_path(at, wildcard_extension);
    return extension ? extension - (sizeof wildcard_extension - 2) : nullptr;
}
