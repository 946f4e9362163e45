// Keystrokes: scan codes in the high byte, character codes in the low byte.
#pragma once
#include <stdint.h>

// Splits a 16-bit keystroke, as the key wait returns it, into its two halves and names the codes
// to compare them with. For 0x1C0D, scan_code gives 0x1C (scan_return) and character_code gives
// 0x0D (character_return), so each constant belongs with its own half.
constexpr uint8_t scan_code(uint16_t keystroke) { return uint8_t(keystroke >> 8); }
constexpr uint8_t character_code(uint16_t keystroke) { return uint8_t(keystroke); }

inline constexpr uint8_t scan_escape = 0x01;
inline constexpr uint8_t scan_backspace = 0x0E;
inline constexpr uint8_t scan_return = 0x1C;
inline constexpr uint8_t scan_f1 = 0x3B;
inline constexpr uint8_t scan_f2 = 0x3C;
inline constexpr uint8_t scan_home = 0x47;
inline constexpr uint8_t scan_up = 0x48;
inline constexpr uint8_t scan_page_up = 0x49;
inline constexpr uint8_t scan_left = 0x4B;
inline constexpr uint8_t scan_right = 0x4D;
inline constexpr uint8_t scan_end = 0x4F;
inline constexpr uint8_t scan_down = 0x50;
inline constexpr uint8_t scan_page_down = 0x51;
inline constexpr uint8_t character_return = 0x0D;
// What the BIOS queues at Ctrl-Break: no key of the session's, and not the program's.
inline constexpr uint16_t ctrl_break_key = 0x0000;
