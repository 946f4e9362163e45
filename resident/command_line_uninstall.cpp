// PANOCLIP /U: the resident copy removed from the DOS prompt, for batch files,
// through the menu's checks and release. One line on DOS's standard output and
// the exit code tell what happened: 0 removed, 1 no copy resident, 2 trapped (the
// copy stays installed and working), 3 a copy of another build resident, whose
// cells this copy cannot read (it stays too; its own menu's U removes it).
#include "console/platform.h"
#include "resident/command_line.h"
#include "resident/copy_release.h"
#include "resident/hooks.h"
#include "resident/uninstall.h"

namespace {

constexpr uint8_t exit_removed = 0;
constexpr uint8_t exit_none_resident = 1;
constexpr uint8_t exit_trapped = 2;
constexpr uint8_t exit_another_build = 3;

const char removed_text[] = "PANOCLIP removed from memory.";
const char none_resident_text[] = "PANOCLIP is not resident.";
const char another_build_text[] = "The resident PANOCLIP is another version: remove it with U in its menu.";

// The trapped box's lines, one line each.
void print_trapped_message() {
    const char* text = trapped_texts;
    for (uint8_t line = 0; line < trapped_lines; ++line) {
        print_line(text);
        while (*text++) {
        }
    }
}

}  // namespace

void uninstall_from_prompt(uint16_t resident_copy) {
    if (resident_copy == 0) {
        print_line(none_resident_text);
        end_without_installing(exit_none_resident);
    }
    if (!pc::copy_is_same_build(resident_copy)) {
        print_line(another_build_text);
        end_without_installing(exit_another_build);
    }
    pc::FarPointer copy_previous_vectors[hooked_interrupt_count];
    uint16_t copy_dos_segment;
    pc::read_copy_cell(resident_copy, previous_vectors, copy_previous_vectors, sizeof copy_previous_vectors);
    pc::read_copy_cell(resident_copy, &dos_segment, &copy_dos_segment, sizeof copy_dos_segment);
    if (!copy_is_free(resident_copy, copy_dos_segment)) {
        print_trapped_message();
        end_without_installing(exit_trapped);
    }
    release_copy(resident_copy, copy_previous_vectors);
    print_line(removed_text);
    end_without_installing(exit_removed);
}
