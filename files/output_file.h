// Opening, writing and closing the output file of a save, and the saved-as window.
#pragma once
#include <stdint.h>

#include "files/command_ending.h"

// The extension table: CMP, COM, ASC and ANS, three letters each.
extern const char extension_table[];
inline constexpr uint8_t extension_cmp = 0, extension_com = 3, extension_asc = 6, extension_ans = 9;

// Set by each writer before open_output_file: the position of its extension in the
// table, and whether the file-exists window offers Append. The main menu clears
// append_allowed before it dispatches any key.
extern uint8_t output_extension;
extern uint8_t append_allowed;

// Builds the writer's form from the screen as it is once the menu is off it, before
// any file is touched; false, with its failure already shown, when the form cannot
// be written.
using FormBuilder = bool (*)();

// Builds the path from the output directory, forename and extension, asks when the
// file exists, puts the screen under the menu back, runs `build_form` if given and
// creates or opens the file. False when the save is abandoned (a failure already
// shown, or F2 used in the forename prompt): the writer then ends with draw_menu.
bool open_output_file(FormBuilder build_form = nullptr);

// Writes to the output file; a write that falls short is remembered.
void write_output(const void* bytes, uint16_t count);

// Shows where the block went for two seconds and closes the file, or, when a write
// fell short, removes what this save added and shows the save-failure window.
MenuEnding show_saved_as();
