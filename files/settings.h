// The settings block's defaults, its constant tables, and the settings file.
#pragma once
#include <stdint.h>

#include "console/settings_block.h"
#include "files/command_ending.h"

inline constexpr uint8_t schemes = 4;
extern const uint8_t scheme_table[schemes][scheme_entries];

inline constexpr uint8_t printer_ports = 4;
inline constexpr uint8_t port_name_length = 4;
// LPT1, LPT2, COM1, COM2: four characters per printer port index, no separators.
extern const char port_names[printer_ports * port_name_length];

inline constexpr uint8_t settings_path_bytes = 65;
// The settings file: the program's path with DEF as its extension.
extern char settings_file_path[settings_path_bytes];

// Writes the settings block to the settings file (main-menu key K).
MenuEnding keep();

// Reads the settings file into the settings block, at most once, at installation.
// Values that no Keep could have written are brought back into range: table
// indexes modulo 4, the menu position onto a cell inside its range, every text
// field ended within what its prompt can type.
void load_settings();
