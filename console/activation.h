// The activation cells shared by the hooks, the session frame and the key wait.
// Each is one byte, written and read by single instructions.
#pragma once
#include <stdint.h>

// Set by the keyboard hook when the hotkey is pressed; a key wait that finds it
// set ends the session.
extern volatile uint8_t popup_request;
// Set while a session runs, so that no second one starts.
extern volatile uint8_t busy_flag;
