// The key-name table and the placing of shift and key names in a hotkey name.
#include "resident/hotkey_name.h"

namespace {

constexpr uint8_t key_name_length = 3;
constexpr uint8_t named_scan_codes = 0x59;

// The shift names, then three characters for each scan code from 00h on; the
// name of scan code 00h, "Alt", is also the name of the Alt shift key.
constexpr char key_name_table[] =
    "RShiftLShiftCtrl"
    "AltESC1  2  3  4  5  6  7  8  9  0  -  =  xxxTABQ  W  E  R  T  Y  U  I  O  P  [  ]  RETXXX"
    "A  S  D  F  G  H  J  K  L  ;  '  #  XXX\\  Z  X  C  V  B  N  M  ,  .  /  XXX * 56 SPC58 "
    "F1 F2 F3 F4 F5 F6 F7 F8 F9 F1069 70 #7 #8 #9 G- #4 #5 #6 G+ #1 #2 #3 INSDEL84 85 86 F11F12";
constexpr uint8_t shift_names_length = 16;
static_assert(sizeof key_name_table - 1 == shift_names_length + named_scan_codes * key_name_length);

const char* const key_names = key_name_table + shift_names_length;
// Codes past the table, such as keys sent with the prefix E0h, show as three dashes.
constexpr char unnamed_key[] = "---";

constexpr uint8_t shift_right = 1, shift_left = 2, shift_ctrl = 4;

void put(char* field, uint8_t at, const char* text, uint8_t length) {
    for (uint8_t i = 0; i < length; ++i) field[at + i] = text[i];
}

}  // namespace

void form_hotkey_name(char* field, Hotkey hotkey) {
    for (uint8_t i = 0; i < hotkey_name_length; ++i) field[i] = ' ';
    const char* key = hotkey.scan_code < named_scan_codes ? key_names + hotkey.scan_code * key_name_length : unnamed_key;
    uint8_t key_at;
    switch (hotkey.shift_mask) {
        case 0:
            key_at = 4;
            break;
        case shift_right:
        case shift_left:
            put(field, 0, key_name_table + (hotkey.shift_mask == shift_right ? 0 : 6), 6);
            key_at = 7;
            break;
        case shift_ctrl:
            put(field, 1, key_name_table + 12, 4);
            key_at = 6;
            break;
        default:
            put(field, 1, key_names, 3);
            key_at = 5;
            break;
    }
    if (key_at > 4) field[key_at - 1] = '+';
    put(field, key_at, key, key_name_length);
}
