// The layout of the settings block: everything the user can set, which is also, byte
// for byte, the settings file. The cells live at the bottom so that every layer may
// read them; the defaults and the file belong to the settings subsystem.
#pragma once
#include <stddef.h>
#include <stdint.h>

inline constexpr uint8_t scheme_entries = 4;
inline constexpr uint8_t directory_field_bytes = 64;
inline constexpr uint8_t forename_field_bytes = 10;
inline constexpr uint8_t path_work_area_bytes = 64;

struct Hotkey {
    uint8_t scan_code;
    uint8_t shift_mask;  // 0 none, 1 right Shift, 2 left Shift, 4 Ctrl, 8 Alt
};

struct __attribute__((packed)) SettingsBlock {
    uint8_t reserved_start[2];
    uint8_t colour_scheme[scheme_entries];  // scheme entries 1 to 4
    uint16_t menu_position;                 // screen offset of the main menu's top-left cell
    uint8_t reserved_middle;
    char directory_backup[directory_field_bytes];
    char output_directory[directory_field_bytes];
    char forename[forename_field_bytes];
    char path_work_area[path_work_area_bytes];
    Hotkey active_hotkey;
    Hotkey shown_hotkey;
    uint16_t printer_port_index;
    uint16_t scheme_index;
    uint8_t reserved_end;
};

// The forename of the compiled-in settings.
#define BUILT_IN_FORENAME "SNAP00"
inline constexpr char built_in_forename[] = BUILT_IN_FORENAME;

inline constexpr uint16_t settings_block_bytes = 220;
static_assert(sizeof(SettingsBlock) == settings_block_bytes);
static_assert(offsetof(SettingsBlock, colour_scheme) == 2);
static_assert(offsetof(SettingsBlock, menu_position) == 6);
static_assert(offsetof(SettingsBlock, reserved_middle) == 8);
static_assert(offsetof(SettingsBlock, directory_backup) == 9);
static_assert(offsetof(SettingsBlock, output_directory) == 73);
static_assert(offsetof(SettingsBlock, forename) == 137);
static_assert(offsetof(SettingsBlock, path_work_area) == 147);
static_assert(offsetof(SettingsBlock, active_hotkey) == 211);
static_assert(offsetof(SettingsBlock, shown_hotkey) == 213);
static_assert(offsetof(SettingsBlock, printer_port_index) == 215);
static_assert(offsetof(SettingsBlock, scheme_index) == 217);
static_assert(offsetof(SettingsBlock, reserved_end) == 219);

extern SettingsBlock settings;
